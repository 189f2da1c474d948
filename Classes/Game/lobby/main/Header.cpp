/*
 * Draws the strip at the top of the lobby during a normal stage and handles what its buttons open.
 * drawHearderInfo paints in layers, from the hero's portrait through stage progress and counters
 * to the round buttons, and adds the boost and jump buttons unless power save is on.
 * drawGoogleMenu is a separate pass for the buttons that slide out along the same edge. Values are
 * read afresh from the user data on each draw, so the lasting state here is mostly tickers and the
 * side menu's fade. The remaining methods answer presses: they change the lobby's state or put up
 * a popup, which later draws pick up.
 */
#include "content/art/menu_unit/header.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/data/GameTime.h"
#include "Game/data/Options.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "content/art/menu_unit/bars.h"
#include "content/strings/dialogue.h"
#include "content/strings/footer.h"
#include "content/strings/header.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/VXAnimationInfo.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
namespace header = ui::header;

constexpr rt::Vec2 topLeft{};
constexpr std::uint64_t largestInDigits = 99'999;

// A text put together without touching the heap.
class Line {
public:
    // The view taken from a Line points into its own buffer, so it is valid only while the Line
    // lives. Passing a temporary Line as a call's argument is fine, because it lives until that
    // whole call is done; keeping the view for longer is not.
    template <typename... Values>
    explicit Line(fmt::format_string<Values...> format, Values&&... values) {
        fmt::format_to(std::back_inserter(m_buffer), format, std::forward<Values>(values)...);
    }
    operator std::string_view() const { return {m_buffer.data(), m_buffer.size()}; }

private:
    fmt::memory_buffer m_buffer;
};

bool isNormalStage() {
    return gameManager().mode() == BattleMode::NormalStage;
}

// Counts from zero, like bestStage(), so whatever is shown to the player adds one.
int shownStage() {
    UserDataManager& user = userData();
    return stageIndex(user.getInt(UserStat::Chapter), user.getNowChapter()->currentStage);
}

// A stamp that has already run out counts as zero, so the timers drawn from this never show a
// negative time.
std::int64_t secondsLeft(Stamp stamp) {
    return std::max<std::int64_t>(userData().getRemainTime(stamp), 0);
}

bool areBoostsLocked() {
    return userData().get(UserStat::BattleBoostOpen) == 0;
}

// From the next draw on, the flag makes drawHearderInfo stop before the boost and jump buttons.
void enterPowerSave() {
    VXGraphics::Instance()->releaseAllParticleEmitter();
    userData().m_options.powerSave = true;
    lobbyRoot().hideBottomAD();
    lobbyRoot().showBottomAD2();
    neighbour::online().logEvent("POWER_SAVE_MODE", {{"LEVEL", std::to_string(userData().accountLevel())}});
}

} // namespace

void LobbyMain::drawHearderInfo(bool active) {
    constexpr float boostInset = 60;
    constexpr float boostSpacing = 120;
    constexpr float boostSize = 0.85f;

    if (!isNormalStage())
        return;
    drawPortrait();
    drawProgress();
    drawCounters();
    // Touch is decided once for the whole header. The header is still drawn when another menu
    // covers it, but its buttons then take no touches.
    const bool touchable = active && areHeaderButtonsInReach();
    drawHeaderButtons(touchable);
    if (userData().m_options.powerSave)
        return;

    const float scale = m_graphics->m_scale;
    // Both points hang from the right edge and scale with the screen. With a width of 1080 and a
    // scale of 2 the boost button sits at x = 1080 - 120 = 960, and the jump button at 960 - 240 =
    // 720.
    const rt::Vec2 boost{m_graphics->m_width - boostInset * scale,
                         m_anchor.y + inGameUI().m_footerY - boostInset * scale};
    // Stays in force to the end of the method, so it shrinks both buttons below.
    const ScopedAniSize size(m_graphics, boostSize);
    drawBoostButton(boost, touchable);
    drawJumpButton(boost - rt::Vec2{boostSpacing * scale, 0}, touchable);
}

// Three layers whose order matters: the backing, the hero cut to the portrait's window, then the
// portrait's frame, which must come last to lie over the figure's edges.
void LobbyMain::drawPortrait() {
    constexpr float heroSize = 0.85f;
    constexpr float feetBelowMiddle = 180;
    constexpr int idleRow = 0;

    VXGraphics* g = m_graphics;
    // Light graphics leaves out the dusk that shades the battle's sky behind the header: the buttons keep their own
    // outlines, and the gradient, blended across the whole width, is the header's dearest picture.
    if (userData().m_options.lowGraphics)
        g->drawAniOneObj(m_menuAni, topLeft, header::row, header::backing, header::backingPortraitBack);
    else
        g->drawAniOneFrame(m_menuAni, topLeft, header::row, header::backing);
    const PlayerInfo* hero = userData().mainHero();
    // Without a main hero, or when no animation is found for it, only the figure is left out; the
    // frame is still drawn.
    if (VXAnimationInfo* figure = hero ? g->findAnimation(hero->m_aniName) : nullptr) {
        const HITRECT& window = g->requireHitRect(m_menuAni, header::row, header::portrait);
        // The clip ends with this block. If it lasted longer, it would also cut the frame that is
        // drawn afterwards.
        const ScopedClip clip(g, window.rect());
        const ScopedAniSize size(g, heroSize);
        const ScopedCostume costume(g, hero->getInt(UnitStat::Look));
        // The figure's point lies 180 scaled units below the middle of the window, so the window
        // shows the upper part of the body and the clip takes the rest.
        g->drawAni(figure, window.center() + rt::Vec2{0, feetBelowMiddle * g->m_scale}, idleRow, &m_portraitTicker);
    }
    g->drawAniOneFrame(m_menuAni, topLeft, header::row, header::portrait);
}

// Texts are written into the shared animation first and show when its frame is drawn, so each
// setObjStr has to precede the draw of its frame.
void LobbyMain::drawProgress() {
    constexpr rt::Vec2 worldNamePoint{60, 140};

    VXGraphics* g = m_graphics;
    UserDataManager& user = userData();
    const int stage = shownStage();
    g->setObjStr(m_menuAni, header::row, header::progress, header::progressStage, std::to_string(stage + 1));
    g->setObjStr(m_menuAni, header::row, header::progress, header::progressChapter, user.getNowChapter()->name);
    g->setObjStr(m_menuAni, header::row, header::progress, header::progressLevel,
                 Line("<cf48d14>Lv.</c>{}", user.accountLevel()));
    g->drawAniOneFrame(m_menuAni, topLeft, header::row, header::progress);

    // Both numbers count from zero. With a best stage of 41, standing on stage 41 plays the record
    // animation, while standing on stage 30 shows the best as 42.
    if (user.bestStage() <= stage) {
        g->drawAni(m_menuAni, topLeft, ui::record::row, &m_recordTicker);
    } else {
        const std::string best = VXUtil::addComma(user.bestStage() + 1, true, largestInDigits);
        g->setObjStr(m_menuAni, header::row, header::best, header::bestText,
                     Line("{}{}", uiText(str::header::best), best));
        g->drawAniOneFrame(m_menuAni, topLeft, header::row, header::best);
    }
    // The world's name is found by adding the world's index to the first name's id, so the names
    // must stay consecutive and in world order in the string table.
    g->drawAniOneObjStr(m_menuAni, worldNamePoint * g->m_scale, ui::worldName::row, ui::worldName::label,
                        ui::worldName::labelText, uiText(str::header::firstWorld + currentWorld()));
}

// Counters line up from the left without gaps. With bonus stages left, their counter stands at x =
// 60 and the costume's at 120, both before scaling; with none left, the costume's moves up to 60.
void LobbyMain::drawCounters() {
    namespace counters = ui::counters;
    constexpr rt::Vec2 firstPoint{60, 180};
    constexpr float spacing = 60;

    VXGraphics* g = m_graphics;
    rt::Vec2 point = firstPoint * g->m_scale;
    if (const int stages = userData().getInt(UserStat::BonusStagesLeft); stages > 0) {
        g->setObjStr(m_menuAni, counters::row, counters::bonus, counters::bonusStages, std::to_string(stages));
        g->drawAniOneFrame(m_menuAni, point, counters::row, counters::bonus);
        point.x += spacing * g->m_scale;
    }
    const bool worn = userData().get(UserStat::Costume) > 0;
    g->drawAniOneObj(m_menuAni, point, counters::row, counters::costume,
                     worn ? counters::costumeOn : counters::costumeOff);
    // The remaining time belongs to a worn costume, so the "off" picture goes without it.
    if (worn)
        g->drawAniOneObjStr(m_menuAni, point, counters::row, counters::costume, counters::costumeTime,
                            VXUtil::TimeToString4(secondsLeft(Stamp::CostumeStart)));
}

// The first group keeps the header usable whatever the lobby panel does, and the second takes it
// out of use. Any other menu depends on the panel: the buttons work until it is raised. A new menu
// falls into that last case unless it is listed here.
bool LobbyMain::areHeaderButtonsInReach() const {
    switch (menu()) {
    case LobbyMenu::ZombieLab:
    case LobbyMenu::Subway:
    case LobbyMenu::WorldBoss:
    case LobbyMenu::HeroBattle: return true;
    case LobbyMenu::Shop:
    case LobbyMenu::WorldMap:
    case LobbyMenu::Return:
    case LobbyMenu::Recruit: return false;
    default: return !m_graphics->m_lobbyPanel.isRaised();
    }
}

void LobbyMain::drawHeaderButtons(bool touchable) {
    namespace buttons = ui::headerButtons;
    constexpr std::pair<HeaderButton, int> looks[] = {{HeaderButton::Options, buttons::optionsButton},
                                                      {HeaderButton::Help, buttons::helpButton},
                                                      {HeaderButton::PowerSave, buttons::powerSaveButton},
                                                      {HeaderButton::Rankings, buttons::rankingsButton}};

    // No tutorial points at these, and what they open would hide the step that a tutorial points at next, where no
    // touch could close it. They still take their places in the list, by which the steps count. Each action holds
    // only `this` and a button, so that it fits an action without the heap.
    VXGraphics* g = m_graphics;
    for (const auto& [button, frame] : looks) {
        // The button is copied into the action, since the loop's own variable is gone by the time
        // of a press. The tutorial is checked at the press too, not when the button is drawn.
        const auto press = [this, pressed = button] {
            if (!dialogueManager().m_tutorialOn)
                doButtonHeaderMenu(pressed);
        };
        g->drawButton(m_menuAni, buttons::row, frame, frame, {g->m_width, 0}, press, {.touchable = touchable});
    }
    const auto showReturnMenu = [this] {
        if (!dialogueManager().m_tutorialOn)
            doButtonShowReturnMenu();
    };
    g->drawEmptyButton(m_menuAni, header::row, header::portrait, topLeft, showReturnMenu, {.touchable = touchable});
    // That button's own corner lies above the screen.
    g->drawEmptyButton(m_menuAni, header::row, header::portraitCorner, topLeft, {},
                       {.touchable = false, .notice = userData().m_notices.accountReward});
}

// While no boost runs, the clock reads 00:00m and the button carries a notice mark. With 125
// seconds left it reads 02:05m; fractions of a second are dropped.
void LobbyMain::drawBoostButton(rt::Vec2 point, bool touchable) {
    VXGraphics* g = m_graphics;
    const BattleBoost& boost = userData().m_battleBoost;
    const int seconds = boost.on ? static_cast<int>(boost.remaining) : 0;
    g->drawAni(m_menuAni, point, boost.on ? ui::boostRunning::row : ui::boostReady::row, &m_boostTicker);
    g->setObjStr(m_menuAni, header::row, header::boostTime, header::boostTimeText,
                 Line("{:02}:{:02}m", seconds / app::secondsPerMinute, seconds % app::secondsPerMinute));
    g->drawAniOneFrame(m_menuAni, point, header::row, header::boostTime);
    if (boost.on)
        g->drawAniOneFrame(m_menuAni, point, header::row,
                           boost.level < BattleBoost::fastLevel ? header::doubleSpeed : header::tripleSpeed);
    // The touch area comes from the running animation's frame in both states, so it stays the same
    // when the picture changes. A lock does not disable the button; it is only drawn on top.
    g->drawEmptyButton(m_menuAni, ui::boostRunning::row, ui::boostRunning::frame, point,
                       [this] { doButtonBattleTimeEventShowAD(); }, {.touchable = touchable, .notice = !boost.on});
    if (!boost.on && areBoostsLocked())
        drawLockMark(point);
}

void LobbyMain::drawJumpButton(rt::Vec2 point, bool touchable) {
    VXGraphics* g = m_graphics;
    // Turns everything drawn below grey while boosts are locked, including the waiting clock.
    // drawLockMark sets the normal shader for itself.
    const ScopedShader shader(g, areBoostsLocked() ? Shader::Gray : Shader::Normal);
    const int charges = userData().getInt(UserStat::StageJumps);
    // Without a charge only the countdown to the next one is drawn, and the early return leaves no
    // button to press.
    if (charges <= 0) {
        g->setObjStr(m_menuAni, ui::jumpWait::row, ui::jumpWait::frame, ui::jumpWait::time,
                     VXUtil::TimeToString3(secondsLeft(Stamp::StageJumpCharge)));
        g->drawAniOneFrame(m_menuAni, point, ui::jumpWait::row, ui::jumpWait::frame);
        return;
    }
    // A jump is shown as ready only when the best stage lies more than one ahead. With a best
    // stage of 20, being on stage 18 qualifies (20 > 19), but stage 19 does not (20 > 20).
    if (userData().bestStage() > shownStage() + 1) {
        g->setObjStrAllFrame(m_menuAni, ui::jumpReady::row, ui::jumpReady::charges, std::to_string(charges));
        g->drawAni(m_menuAni, point, ui::jumpReady::row, &m_jumpTicker);
        g->drawAni(m_menuAni, point, ui::jumpSparkle::row, &m_jumpGlowTicker);
        if (areBoostsLocked())
            drawLockMark(point);
    }
    // During a tutorial's focus no button is added, with or without charges, so the places in the
    // button list do not depend on the number of charges.
    if (!g->m_tutorialFocus)
        g->drawEmptyButton(m_menuAni, ui::boostRunning::row, ui::boostRunning::frame, point,
                           [this] { doButtonBattleJumpEventShowAD(); }, {.touchable = touchable});
}

// Switches back to the normal shader for this one picture, because drawJumpButton calls it while
// its grey shader is in force.
void LobbyMain::drawLockMark(rt::Vec2 point) {
    const ScopedShader inColor(m_graphics, Shader::Normal);
    m_graphics->drawAniOneObj(m_menuAni, point, ui::bars::row, ui::bars::slot, ui::bars::slotLock);
}

// Sets only how fast the boost button's animation plays. Drawing does not adjust the pace, so this
// has to run after the boost starts, ends or changes level.
void LobbyMain::syncBoostTicker() {
    constexpr float doubledPace = 1.5f;
    constexpr float tripledPace = 3;
    const BattleBoost& boost = userData().m_battleBoost;
    m_boostTicker.setSpeed(!boost.on ? 1 : boost.level < BattleBoost::fastLevel ? doubledPace : tripledPace);
}

void LobbyMain::doButtonHeaderMenu(HeaderButton button) {
    switch (button) {
    case HeaderButton::Options:
        doShowOption();
        lobbyRoot().showBottomAD2();
        break;
    case HeaderButton::Help:
        doShowHelp();
        lobbyRoot().showBottomAD2();
        break;
    case HeaderButton::PowerSave: enterPowerSave(); break;
    case HeaderButton::Rankings: showRankings(); break;
    }
}

// The popup shows itself once the board has come.
void LobbyMain::showRankings() {
    // The busy check comes first because the access check may put up a popup, which should not
    // happen while a request is still running.
    if (NormalBattleInfo::isNetBusy() || !checkLeaderboardAccess())
        return;
    m_popupId = 0;
    m_popupSelection = RankingBoard::Power;
    // The step is set whether or not a score is sent below.
    m_step = LobbyPopup::Rankings;
    NormalBattleInfo& deck = *userData().m_normalBattle;
    if (deck.canReciveRanking())
        deck.doNetSendScore("TOP_POWER", deck.getRankingScore());
}

void LobbyMain::askToSignIn() {
    PopupManager::Instance()->ask(
        VXUtil::replaceString(uiText(str::dialogue::offerSignIn), "[TYPE]", uiText(str::dialogue::account)),
        LobbyManager::loginStart);
}

// When this returns false the player has already been told why, so callers just return. Sign-in is
// checked first because the block list is looked up by the signed-in player's id.
bool LobbyMain::checkLeaderboardAccess() {
    const OnlineLink& online = neighbour::online();
    if (!online.isSignedIn()) {
        askToSignIn();
        return false;
    }
    if (userData().isBlock(online.playerId())) {
        PopupManager::Instance()->tell(uiText(str::header::blocked));
        return false;
    }
    return true;
}

// The number is printed as given, so callers pass it as the player counts stages, from one.
void LobbyMain::tellOpensAtStage(int stageNumber) {
    PopupManager::Instance()->tell(uiText(str::footer::opensAtStage, std::to_string(stageNumber)));
}

void LobbyMain::doButtonShowReturnMenu() {
    // This state alone takes the header's buttons out of reach and counts as covering the side
    // menu.
    setState(LobbyMenu::Return);
    m_selectedEntry.reset();
    beginClosingFooter();
    m_graphics->releaseAllParticleEmitter();
    lobbyRoot().hideBottomAD();
}

// Tells whether the current menu lies over the side buttons. Some menus decide it outright, others
// by the view they are in, and the rest by the raised panel.
bool LobbyMain::isSideMenuCovered() const {
    const LobbyManager& root = lobbyRoot();
    const bool raised = m_graphics->m_lobbyPanel.isRaised();
    switch (menu()) {
    case LobbyMenu::Shop:
    case LobbyMenu::WorldMap:
    case LobbyMenu::Return:
    case LobbyMenu::Recruit: return true;
    case LobbyMenu::Subway:
    case LobbyMenu::WorldBoss: return false;
    case LobbyMenu::ZombieLab: return root.m_lobbyZombieLab.screen()->m_state != ZombieLabView::Board;
    case LobbyMenu::HeroBattle: return raised || screenLink().hasHeroBattleOverlay();
    case LobbyMenu::Party: return raised || root.m_lobbyParty.screen()->m_state != PartyView::List;
    default: return raised;
    }
}

void LobbyMain::drawGoogleMenu(bool active) {
    namespace buttons = ui::headerButtons;
    constexpr float spacing = 70;
    constexpr float fadePerSecond = 8;
    constexpr float faintest = 0.2f;

    // A covered side menu is hidden only in an active lobby; an inactive one still draws it,
    // without touch. Returning here also pauses the fade.
    if (!isNormalStage() || (active && isSideMenuCovered()))
        return;
    VXGraphics* g = m_graphics;
    const auto drawSideButton = [&](int frame, float place, const Action& action) {
        // The fade also drives the slide. With a scale of 1, the button in place 2 stands 140 from
        // the edge at full alpha, 70 at half, and right under the menu button at zero.
        const rt::Vec2 point{g->m_width - place * spacing * g->m_scale * m_sideMenuAlpha, 0};
        g->drawButton(m_menuAni, buttons::row, frame, frame, point, action, {.touchable = active});
    };
    if (m_sideMenuVisible) {
        const ScopedAlpha faded(g, m_sideMenuAlpha);
        drawSideButton(buttons::achievementsButton, 1, [this] { doButtonShowAchievements(); });
        drawSideButton(buttons::leaderboardsButton, 2, [this] { doButtonShowAllLeaderboards(); });
    }
    drawSideButton(buttons::sideMenuButton, 0, [this] { doButtonGoogleMenuOn(); });

    // A full fade takes an eighth of a second. The clamp keeps a long frame from overshooting
    // either end.
    const float change = (m_sideMenuOn ? fadePerSecond : -fadePerSecond) * g->m_deltaTime;
    m_sideMenuAlpha = std::clamp(m_sideMenuAlpha + change, 0.0f, 1.0f);
    // Worked out after drawing, so it applies from the next frame. Closing in steps of 0.25 goes
    // through 0.75, 0.5 and 0.25, all still visible, and at 0 the two buttons and their touch
    // areas are gone.
    m_sideMenuVisible = m_sideMenuOn || m_sideMenuAlpha >= faintest;
}

void LobbyMain::doButtonShowAchievements() {
    if (neighbour::online().isSignedIn())
        neighbour::online().showAchievements();
    else
        askToSignIn();
}
