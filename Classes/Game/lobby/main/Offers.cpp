#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::drawFirstPurchaseButton(bool) {}
void LobbyMain::doShowFirstPurchasePopup() {}
void LobbyMain::doShowEventPurchasePopup() {}
void LobbyMain::doShowADRmovePackagePopup() {}
void LobbyMain::drawOfferPopup(bool) {}
void LobbyMain::doOfferGoShop(LobbyPopup) {}
void LobbyMain::setTimeOfferLabel() {}
