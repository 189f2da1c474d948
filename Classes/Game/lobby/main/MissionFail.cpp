#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::doShowMissionFailPopup() {}
void LobbyMain::drawMissionFailPopup(bool) {}
void LobbyMain::doButtonMissionFailMoveToReturn() {}
void LobbyMain::doButtonShowMissionFailAD() {}
void LobbyMain::doMissionFailAD() {}
void LobbyMain::doButtonHideMissionFailPopup() {}
