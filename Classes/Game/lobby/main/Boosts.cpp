#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::doButtonBattleTimeEventShowAD() {}
void LobbyMain::doShowAdMBattleSpeed() {}
void LobbyMain::drawAdBattleSpeedPopup(bool) {}
void LobbyMain::doButtonAdBattleSpeed() {}
void LobbyMain::doButtonJewelBattleSpeedPopup() {}
void LobbyMain::doButtonJewelBattleSpeed() {}
void LobbyMain::doButtonOkBattleTimeEventShowAD(bool) {}
void LobbyMain::doButtonBattleJumpEventShowAD() {}
void LobbyMain::doShowAdMBattleJump() {}
void LobbyMain::drawAdBattleJumpPopup(bool) {}
void LobbyMain::doButtonAdJumpBattle() {}
void LobbyMain::doAdJumpBattle() {}
