#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::drawReduceEnergyMode() {}
void LobbyMain::doButtonCancelReduceEnergyMode() {}
void LobbyMain::doButtonReduceEnergyModeADBattleSpeed() {}
void LobbyMain::doButtonReduceEnergyModeAdMerge() {}
void LobbyMain::doButtonReduceEnergyModeCostume() {}
