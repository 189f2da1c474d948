#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::drawOffLine(bool) {}
void LobbyMain::doButtonGetOffLineReward(bool) {}
void LobbyMain::doButtonShowAdOffLineReward() {}
void LobbyMain::doADGetOffLineReward() {}
