/*
 * Runs the lobby as one object that holds the current menu and the open popup. A menu change goes
 * through setState, which enters the LobbyScreen that screen() finds for the new menu. After that,
 * paint draws this screen each frame, and the touch events are handed on to it. Popups lie on top:
 * openPopup records which one is open, and while there is one, the screen beneath is drawn with
 * its buttons inactive.
 */
#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/tarn_fx/footer.h"
#include "content/strings/entry.h"
#include "content/tables/base_data.h"
#include "engine/core/VXUtil.h"
#include "engine/platform/VX.h"

namespace {

// Design pixels, multiplied by the screen's scale where the popup centre is worked out. Y grows
// downwards, so subtracting it lifts the popup.
constexpr float popupRise = 100;
constexpr float idleHintSeconds = 3;

// Empty for the menus that the footer reports itself, and for those that nobody reports.
std::string_view screenNameOf(LobbyMenu menu) {
    switch (menu) {
    case LobbyMenu::Party: return "LOBBY_PARTY";
    case LobbyMenu::Research: return "LOBBY_LAB";
    case LobbyMenu::Deploy: return "LOBBY_DEPLOY";
    case LobbyMenu::Shop: return "LOBBY_SHOP";
    case LobbyMenu::ZombieLab: return "LOBBY_ZOMBIE_MERGE";
    case LobbyMenu::Return: return "LOBBY_RETURN";
    // setState sends no screen name when it gets this empty one.
    default: return {};
    }
}

// The touch handlers call screen() without a null check for these menus, so a menu added here also
// needs its case in screen().
bool takesDrags(LobbyMenu menu) {
    return menu == LobbyMenu::ZombieLab || menu == LobbyMenu::WorldMap;
}

std::string missionFailMessage() {
    // The table holds a ratio, and the text wants whole percent.
    const int percent = tables().baseData(table::baseData::failBonus) / ratioPerPercent;
    const int stages = tables().baseData(table::baseData::failBonusStages);
    const std::string text = VXUtil::replaceString(uiText(str::entry::failBonus), "[stat]", std::to_string(percent));
    return VXUtil::replaceString(text, "[stage]", std::to_string(stages));
}

// Runs at each change of menu. It only hides the bolts; the merges themselves stay pending.
void clearLabEffects() {
    for (ZombieLabAutoMerge& pair : userData().m_zombieLab->m_pendingMerges)
        pair.bolt.m_visible = false;
    screenLink().clearMergeInfoEffects();
}

} // namespace

// Must not be called before the lobby root has its LobbyMain, since the pointer is dereferenced
// unchecked.
LobbyMain& lobbyMain() {
    return *lobbyRoot().m_lobbyMain;
}

LobbyMain::LobbyMain()
    : m_menuAni(findOrLoadAnimation(art::menuUnit::name)), m_effectAni(findOrLoadAnimation(art::tarnFx::name)),
      m_anchor(rt::Vec2{m_graphics->m_centerX, m_graphics->m_bottomPanelHeight}),
      m_popupCenter(m_graphics->m_anchorX[0] - rt::Vec2{0, popupRise * m_graphics->m_scale}),
      m_version(VX::getAppVersionNumber()) {
    // Set directly and not through setState, so that no screen is entered during construction.
    m_state = LobbyMenu::None;
    foldFooter();
    // Has to follow foldFooter: the buttons cover the whole way to their targets at once, so the
    // first frame shows no movement.
    m_footer.jumpToTargets();
    // The strip starts fully slid away although it counts as shown, so it glides in over the first
    // frames. At a scale of 2 it starts 640 pixels out.
    m_guidePreview.offset = m_guidePreview.hiddenOffset = GuidePreview::slideLength * m_graphics->m_scale;
    m_missionFail.message = missionFailMessage();
}

LobbyScreen* LobbyMain::screen() const {
    const LobbyManager& root = lobbyRoot();
    switch (menu()) {
    case LobbyMenu::Party: return root.m_lobbyParty.screen();
    case LobbyMenu::Research: return root.m_lobbyLab.screen();
    case LobbyMenu::Deploy: return root.m_lobbyCommand.screen();
    case LobbyMenu::Shop: return root.m_lobbyShop.screen();
    case LobbyMenu::WorldMap: return root.m_lobbyWorldMap.screen();
    case LobbyMenu::ZombieLab: return root.m_lobbyZombieLab.screen();
    case LobbyMenu::Subway: return root.m_lobbySubway.screen();
    case LobbyMenu::WorldBoss: return root.m_lobbyWorldBoss.screen();
    case LobbyMenu::Return: return root.m_lobbyReturn.screen();
    case LobbyMenu::Recruit: return root.m_lobbyRecruit.screen();
    case LobbyMenu::HeroBattle: return root.m_lobbyHeroBattle.screen();
    // Menus without a screen of their own, such as None and DeckChange, end here, so callers must
    // expect null.
    default: return nullptr;
    }
}

void LobbyMain::setState(StateId newMenu) {
    // Choosing the current menu again does nothing at all; in particular, its screen is not
    // initialised a second time.
    if (m_state == newMenu)
        return;
    checkTimLimitSupply();
    m_graphics->releaseAllParticleEmitter();
    // The new menu must be stored before screen() is asked, because screen() goes by the current
    // menu.
    m_rememberedMenu = std::exchange(m_state, newMenu);
    clearLabEffects();

    LobbyScreen* entered = screen();
    if (!entered)
        return;
    entered->init();
    // Only the zombie lab asks for the footer to reopen. The lab and the world map leave the
    // bottom banner as it is, and the other screens hide it.
    if (menu() == LobbyMenu::ZombieLab)
        m_reopenFooter = true;
    else if (menu() != LobbyMenu::WorldMap)
        lobbyRoot().hideBottomAD();
    if (const std::string_view name = screenNameOf(menu()); !name.empty())
        neighbour::online().setScreenName(name);
}

void LobbyMain::paint() {
    if (!userData().m_options.powerSave)
        m_graphics->setDraw(true);
    // Comes before all drawing, because the buttons are set up anew while the frame is drawn.
    m_graphics->resetButton();
    showOfflineRewardIfDue();

    LobbyManager& root = lobbyRoot();
    // Read after the offline reward check, so a popup opened there already blocks the buttons of
    // this frame.
    const bool active = popup() == LobbyPopup::None;
    drawHearderInfo(active);
    drawMissionFailPopup(active);
    drawScreen(active);
    // A change of world starts from within a screen, and leaves none to draw on.
    if (root.m_lobbyMain.get() != this)
        return;
    drawFlyBonus(active);
    drawGoogleMenu(active);
    root.drawRewadCanvas();
    // The fade goes between the lobby and the popup, so that it covers the first and not the
    // second. The reward canvases that follow come out above both.
    drawFade();
    drawOpenPopup();
    root.drawBuyRewadCanvas();
    root.drawSpecialRewadCanvas();
    root.drawGoldenKeyRewadCanvas();
    root.drawGuideQuest();
}

void LobbyMain::drawScreen(bool active) {
    // The deck change has no LobbyScreen and is drawn by LobbyMain itself.
    if (menu() == LobbyMenu::DeckChange)
        drawDeckChage(*userData().m_normalBattle, active);
    else if (LobbyScreen* current = screen())
        current->drawMain(active);
}

// Each popup is drawn as active, whereas paint passes false to what lies beneath it.
void LobbyMain::drawOpenPopup() {
    switch (popup()) {
    case LobbyPopup::None: break;
    case LobbyPopup::SevenDayReward: drawReward7Days(true); break;
    case LobbyPopup::MainQuests: drawMainQuest(true); break;
    case LobbyPopup::DailyQuests: drawDailyQuest(true); break;
    case LobbyPopup::GuideQuest: drawGuideQuest(true); break;
    case LobbyPopup::Help: drawHelp(true); break;
    case LobbyPopup::Options: drawOption(true); break;
    case LobbyPopup::OfflineReward: drawOffLine(true); break;
    case LobbyPopup::Rankings: drawRanking(true); break;
    case LobbyPopup::BattleSpeed: drawAdBattleSpeedPopup(true); break;
    case LobbyPopup::StageJump: drawAdBattleJumpPopup(true); break;
    case LobbyPopup::WorldBossRanking: drawWorldbossRanking(true); break;
    case LobbyPopup::FirstOffer: drawFirstPurchasePopup(true); break;
    case LobbyPopup::EventOffer: drawEventPurchasePopup(true); break;
    case LobbyPopup::AdRemovalOffer: drawADRmovePackagePopup(true); break;
    case LobbyPopup::EventOffer2: drawEvent2PurchasePopup(true); break;
    case LobbyPopup::EventOffer3: drawEvent3PurchasePopup(true); break;
    case LobbyPopup::EventOffer4: drawEvent4PurchasePopup(true); break;
    case LobbyPopup::TimeOffer: drawEvent5PurchasePopup(true); break;
    case LobbyPopup::FlyingBonus: drawFlyBonusPopup(true); break;
    }
}

void LobbyMain::openPopup(LobbyPopup opened) {
    m_step = opened;
    showPopup(0, false);
}

// The banner shown here is not tied to the popup's life. Whatever closes the popup must also call
// hideBottomAD2, as doButtonHidePopup does.
void LobbyMain::openPopupWithBanner(LobbyPopup opened) {
    openPopup(opened);
    lobbyRoot().showBottomAD2();
}

void LobbyMain::doButtonHidePopup() {
    hidePopup(-1, true, false);
    lobbyRoot().hideBottomAD2();
    neighbour::online().setScreenName(screenNameOf(LobbyMenu::ZombieLab));
}

void LobbyMain::goToJewelShop() {
    doButtonHidePopup();
    // With the shop already selected, switching its view is enough. Otherwise the wish for the
    // jewel tab is left with ScreenLink first, and only then is the shop entered.
    if (m_selectedEntry == LobbyMenu::Shop) {
        lobbyRoot().m_lobbyShop.screen()->setState(ShopView::Charge);
        return;
    }
    screenLink().openShopOnJewelTab(true);
    enterShop();
}

void LobbyMain::enterShop() {
    m_selectedEntry = LobbyMenu::Shop;
    leaveFooterFor(LobbyMenu::Shop);
}

void LobbyMain::touchPressEvent(float x, float y, int touch) {
    if (takesDrags(menu()))
        screen()->touchPressEvent(x, y, touch);
}

void LobbyMain::touchMoveEvent(float x, float y, int touch) {
    if (takesDrags(menu()))
        screen()->touchMoveEvent(x, y, touch);
}

void LobbyMain::touchReleaseEvent(float x, float y, int touch) {
    // Party and Research get releases only, without the press and move events before them.
    if (takesDrags(menu()) || menu() == LobbyMenu::Party || menu() == LobbyMenu::Research)
        screen()->touchReleaseEvent(x, y, touch);

    UserDataManager& user = userData();
    // Each release restarts a running wait, so the bonus appears only after the player has left
    // the screen alone for the full time. Below zero the bonus is already in flight, and the touch
    // must not send it back.
    if (user.m_flyBonuses.countdown > 0)
        user.m_flyBonuses.countdown = FlyBonuses::firstWait;
    user.m_idleHintCountdown = idleHintSeconds;
}
