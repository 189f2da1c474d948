#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::drawFlyBonus(bool) {}
void LobbyMain::setFlyBonusDestRandPos() {}
void LobbyMain::doShowFlyBonusPopup() {}
void LobbyMain::drawFlyBonusPopup(bool) {}
void LobbyMain::doButtonGetFlyBonusAD() {}
void LobbyMain::doButtonGetFlyBonus(int, bool) {}
void LobbyMain::checkTimLimitSupply() {}
void LobbyMain::drawTimeLimitSupply(bool) {}
void LobbyMain::doGetTimeLimitSupply() {}
