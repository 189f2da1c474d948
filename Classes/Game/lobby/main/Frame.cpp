#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"

// TODO(#6): all of this file.

LobbyMain& lobbyMain() {
    return *lobbyRoot().m_lobbyMain;
}
LobbyMain::LobbyMain() = default;
bool LobbyMain::checkLeaderboardAccess() {
    return false;
}
rt::Vec2 LobbyMain::goldenKeyTarget() const {
    return {};
}
float LobbyMain::footerHeight() const {
    return 0;
}
void LobbyMain::drawWallets(rt::Vec2, WalletLayout) {}
void LobbyMain::setState(StateId) {}
void LobbyMain::paint() {}
void LobbyMain::touchPressEvent(float, float, int) {}
void LobbyMain::touchMoveEvent(float, float, int) {}
void LobbyMain::touchReleaseEvent(float, float, int) {}
void LobbyMain::openPopup(LobbyPopup) {}
void LobbyMain::openPopupWithBanner(LobbyPopup) {}
void LobbyMain::doButtonHidePopup() {}
void LobbyMain::goToJewelShop() {}
void LobbyMain::enterShop() {}
void LobbyMain::init() {}
void LobbyMain::drawHearderInfo(bool) {}
void LobbyMain::doButtonHeaderMenu(HeaderButton) {}
void LobbyMain::doButtonShowReturnMenu() {}
void LobbyMain::drawGoogleMenu(bool) {}
void LobbyMain::doButtonShowAchievements() {}
void LobbyMain::syncBoostTicker() {}
void LobbyMain::askToSignIn() {}
void LobbyMain::tellOpensAtStage(int) {}
void LobbyMain::drawFooterMenu(bool) {}
void LobbyMain::drawFooterMainButton() {}
void LobbyMain::doButtonShowFooterMenu() {}
void LobbyMain::doButtonFooterMenu(LobbyMenu) {}
void LobbyMain::doButtonFooterSubMenu(FooterSubMenu) {}
void LobbyMain::openFooterIfClosed() {}
void LobbyMain::drawBackButton(bool, const Action&) {}
void LobbyMain::drawAssetInfo(bool, bool, WalletLayout) {}
void LobbyMain::drawBackdrop(rt::Vec2) {}
void LobbyMain::drawDeck(bool) {}
void LobbyMain::doButtonDeck(int) {}
void LobbyMain::resetDeckPos() {}
void LobbyMain::drawEmptySlot(const NormalBattleInfo&, int, rt::Vec2) {}
void LobbyMain::drawDeckFace(rt::Vec2, const PlayerInfo&) {}
void LobbyMain::setDeckChage(NormalBattleInfo&) {}
void LobbyMain::drawDeckChage(NormalBattleInfo&, bool) {}
void LobbyMain::drawOneDeckPlayerInfo(NormalBattleInfo&, PlayerInfo&, rt::Vec2, bool) {}
void LobbyMain::doButtonAddSlot(NormalBattleInfo&, PlayerInfo&, int) {}
void LobbyMain::doButtonRemoveSlot(NormalBattleInfo&, int) {}
void LobbyMain::doButtonRemoveSlotOk(NormalBattleInfo&, const PlayerInfo&, int) {}
void LobbyMain::doButtonChangeSlotBack(NormalBattleInfo&) {}
void LobbyMain::doNetGoHeroBattle() {}
void LobbyMain::doEmptyHeroBattleSlotAutoSet() {}
void LobbyMain::doGoHeroBattle() {}
void LobbyMain::doNetOkHeroBattleChangeSlotBack() {}
