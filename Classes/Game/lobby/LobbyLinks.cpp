/*
 * Turns requests from the player's data and the battle into calls on the lobby root, its screens
 * and the shared PopupManager. Nothing is kept here; each answer is read from the root at the
 * moment of the call. The main lobby and its screens exist only once loading has made them, so
 * calls that need them test for that and otherwise do nothing or answer false. The three reward
 * calls work as one sequence and must name the same popup.
 */
#include "Game/lobby/LobbyLinks.h"

#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/links/ScreenLink.h"

void LobbyLinks::resetRewards(RewardPopup popup) {
    m_root.rewards(popup).reset();
}

void LobbyLinks::addReward(RewardPopup popup, int id, const VXInteger& amount) {
    m_root.rewards(popup).add(id, amount);
}

void LobbyLinks::showRewards(RewardPopup popup, std::string_view title) {
    m_root.rewards(popup).open(title);
}

void LobbyLinks::showSummon(PlayerInfo& unit) {
    // Without the lab screen the request is dropped before the summon starts, since that screen
    // has to draw it until it ends.
    if (!m_root.m_lobbyZombieLab)
        return;
    m_root.setSummonCanvas(&unit);
    m_root.m_lobbyZombieLab.screen()->setState(ZombieLabView::Summon);
}

void LobbyLinks::showNotice(std::string_view text) {
    PopupManager::Instance()->tell(text);
}

void LobbyLinks::showTitledNotice(std::string_view title, std::string_view text) {
    // The title is written last, so it stands whatever tell() does with that field.
    showNotice(text);
    PopupManager::Instance()->m_title = title;
}

void LobbyLinks::askYesNo(std::string_view text, std::function<void()> onYes) {
    PopupManager::Instance()->ask(text, std::move(onYes));
}

void LobbyLinks::postMessage(std::string_view text) {
    m_root.setMessage(text);
}

void LobbyLinks::resetBroadcastMessages() {
    m_root.resetBroadCastMessage();
}

void LobbyLinks::setNoticeTitle(std::string_view title) {
    PopupManager::Instance()->m_title = title;
}

void LobbyLinks::onTitleLoginFinished() {
    m_root.m_lobbyTitle->m_loginFinished = true;
}

bool LobbyLinks::isTitleShown() const {
    return m_root.m_state == LobbyState::Title;
}

bool LobbyLinks::isZombieLabShown() const {
    return m_root.m_lobbyMain && m_root.m_lobbyMain->m_state == LobbyMenu::ZombieLab;
}

void LobbyLinks::drawPlayerOnlyIcon(rt::Vec2 point, const PlayerInfo& unit, float scale) {
    LobbyManager::drawPlayerOnlyIcon(point, &unit, scale);
}

void LobbyLinks::doShowMissionFailPopup() {
    if (m_root.m_lobbyMain)
        m_root.m_lobbyMain->doShowMissionFailPopup();
}

void LobbyLinks::reload(int pending) {
    m_root.setState(LobbyState::Loading, true);
    // Set after the state change, so nothing done on entering the loading state can replace this
    // destination.
    m_root.m_pendingState = static_cast<LobbyState>(pending);
}

void LobbyLinks::loginAndCloudLoadStart() {
    LobbyManager::loginAndCloudLoadStart();
}

void LobbyLinks::onBattleBoostEnded() {
    if (m_root.m_lobbyMain)
        m_root.m_lobbyMain->syncBoostTicker();
}

void LobbyLinks::drawItemTooltip() {
    m_root.drawSmallItemInfo();
}

bool LobbyLinks::leaveIntroForTitle() {
    // False leaves the state untouched, and the caller has to end the intro itself.
    if (!m_root.m_introFromTitle)
        return false;
    m_root.setState(LobbyState::Title, true);
    m_root.m_lobbyTitle->init();
    return true;
}

void LobbyLinks::onSubwayLevelWon() {
    // A win that arrives while another menu is open moves no stage on.
    if (m_root.m_lobbyMain && m_root.m_lobbyMain->menu() == LobbyMenu::Subway)
        screenLink().showNextSubwayStage();
}

void LobbyLinks::showHeroBattleResult(bool won) {
    if (!m_root.m_lobbyMain)
        return;
    // Only this screen can end the fight, so a player who has wandered off is fetched back.
    if (m_root.m_lobbyMain->menu() != LobbyMenu::HeroBattle)
        m_root.m_lobbyMain->doGoHeroBattle();
    // Comes after the menu change, so that entering the screen cannot overwrite the result.
    m_root.m_lobbyHeroBattle.screen()->setState(won ? HeroBattleView::Won : HeroBattleView::Lost);
}

void LobbyLinks::showFullAD() {
    m_root.showFullAD();
}

void LobbyLinks::showBottomAD() {
    m_root.showBottomAD();
}

void LobbyLinks::hideBottomAD() {
    m_root.hideBottomAD();
}
