#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::doShowHelp() {}
void LobbyMain::drawHelp(bool) {}
void LobbyMain::doButtonShowHelpDetailInfo(int) {}
void LobbyMain::doButtonCloseHelpDetailInfo() {}
