/*
 * Draws the lobby's footer, a main button that unfolds a row of menus and a column of sub menus,
 * and leads from there into the game modes. doButtonShowFooterMenu starts the opening or closing,
 * drawFooterMenu moves and fades the buttons in each frame, and drawFooterMainButton settles the
 * state when its animation has ended. All of them share m_footer, whose places ease from current
 * to target. Away from the lab the same main button leads home.
 */
#include "content/art/menu_unit/footer.h"
#include "Game/data/GameTables.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "content/art/tarn_fx/footer.h"
#include "content/strings/footer.h"
#include "content/tables/base_data.h"

#include <algorithm>

namespace {

namespace footer = art::menuUnit::footer;
namespace fx = art::tarnFx;

constexpr float buttonSize = 0.9f;
constexpr float beyondEdge = 100;
constexpr float loweredOccupancyRow = 90;

// From the main button. The guide quest's has a place of its own, under the squad bar.
constexpr std::array<float, Footer::menuCount> menuDistances{90, 170, 250, 330, 420};
// Indexed by the value of FooterSubMenu, so the order must match it. The last entry is left out
// because beginOpeningFooter places it separately.
constexpr std::array<float, Footer::subMenuCount - 1> subMenuHeights{90, 170, 250, 330, 410, 470, 530};
constexpr float guideQuestDepth = 220;

// What the drawing code needs to know about a button: its frame, whether it carries a notice mark,
// and whether it is shown locked.
struct EntryLook {
    int frame = 0;
    bool notice = false;
    bool locked = false;
};

void refreshResearchNotices(UserDataManager& user) {
    // The search can start past the front of the list, and the min keeps that start within it: for
    // an empty list and a first of 1 it begins at the end and finds nothing.
    const auto canLevelUp = [](const std::vector<LabInfo>& list, std::size_t first) {
        return std::any_of(list.begin() + std::min(first, list.size()), list.end(),
                           std::mem_fn(&LabInfo::canDoLevelup));
    };
    user.m_notices.labResearch = canLevelUp(user.m_labResearch, 0);
    // The first battle research is skipped, so it never causes a notice by itself.
    user.m_notices.battleResearch = canLevelUp(user.m_battleResearch, 1);
}

EntryLook lookOf(LobbyMenu entry) {
    const Notices& notices = userData().m_notices;
    switch (entry) {
    case LobbyMenu::Party: return {footer::partyButton, notices.anyUpgrade};
    case LobbyMenu::Research: return {footer::researchButton, notices.labResearch || notices.battleResearch};
    case LobbyMenu::Deploy: return {footer::deployButton, userData().m_squadGold > 0};
    case LobbyMenu::Shop: return {footer::shopButton};
    default: return {footer::world};
    }
}

EntryLook lookOfMode(int frame, UserStat opened, bool notice, bool switchedOff = false) {
    // A notice is held back until the mode has been opened. A mode is locked when it is not yet
    // opened or is switched off, so an opened mode can still be grey.
    const bool isOpen = userData().get(opened) != 0;
    return {frame, isOpen && notice, !isOpen || switchedOff};
}

EntryLook lookOf(FooterSubMenu entry) {
    using enum FooterSubMenu;
    const UserDataManager& user = userData();
    const Notices& notices = user.m_notices;
    switch (entry) {
    case HeroBattle:
        return lookOfMode(footer::heroBattleButton, UserStat::HeroBattleOpen, notices.heroBattle,
                          !user.m_remote.heroBattleOn);
    case WorldBoss: return lookOfMode(footer::worldBossButton, UserStat::WorldBossOpen, notices.worldBoss);
    case Subway: return lookOfMode(footer::subwayButton, UserStat::SubwayOpen, notices.subway);
    case Recruit: return lookOfMode(footer::recruitButton, UserStat::RecruitOpen, user.m_recruit->canRecruit());
    case MainQuests: return {footer::mainQuestsButton, notices.mainQuest};
    case SevenDays: return {footer::sevenDaysButton, notices.sevenDayReward};
    case DailyQuests: return {footer::dailyQuestsButton, notices.dailyQuest};
    default: return {footer::guideQuestButton, notices.guideQuest};
    }
}

std::string recruitPoints() {
    const RecruitInfo& recruit = *userData().m_recruit;
    return std::to_string(recruit.points()) + '/' + std::to_string(recruit.getInt(RecruitStat::PointLimit));
}

void announceQuestPopup(std::string_view screenName) {
    lobbyRoot().showBottomAD2();
    neighbour::online().setScreenName(screenName);
}

rt::Vec2 bottomLeft(const VXGraphics* g) {
    return {0, g->m_height};
}

} // namespace

// Moves the footer on by one frame. The fade in takes a fifth of a second and the fade out a
// fifteenth. In the Open state alpha is left alone, because drawFooterMenu does not use it then.
void Footer::advance(float seconds) {
    constexpr float fadeInPerSecond = 5;
    constexpr float fadeOutPerSecond = 15;
    constexpr float openingEase = 7;
    constexpr float restingEase = 8;

    const bool opening = state == FooterState::Opening;
    if (state != FooterState::Open)
        alpha = std::clamp(alpha + (opening ? fadeInPerSecond : -fadeOutPerSecond) * seconds, 0.0f, 1.0f);
    moveButtons(seconds * (opening ? openingEase : restingEase));
}

void Footer::moveButtons(float share) {
    // Covers a share of the distance still left, so the buttons slow down as they near their
    // target. While opening, a frame of a sixtieth of a second covers about 12 percent of it.
    const auto move = [share](Place& place) { place.current = place.current + (place.target - place.current) * share; };
    std::ranges::for_each(menus, move);
    std::ranges::for_each(subMenus, move);
}

void LobbyMain::drawFooterMenu(bool active) {
    VXGraphics* g = m_graphics;
    // Worked out again in each frame and before the buttons are drawn, since their notice marks
    // read the result.
    refreshResearchNotices(userData());
    // A closed footer has its buttons folded away, so neither moving nor drawing them is needed.
    // The main button below is drawn in every state.
    if (m_footer.state != FooterState::Closed) {
        m_footer.advance(g->m_frameTime);
        const ScopedAlpha faded(g);
        if (m_footer.state != FooterState::Open)
            g->setAlphaF(m_footer.alpha);
        for (int entry = 0; entry < Footer::menuCount; ++entry)
            drawFooterEntry(static_cast<LobbyMenu>(entry), active);
        for (int entry = 0; entry < Footer::subMenuCount; ++entry)
            drawFooterEntry(static_cast<FooterSubMenu>(entry), active);
    }
    drawFooterMainButton();
    // The general notice stands in for the marks on the hidden buttons, so it is shown only in the
    // lab and only while the footer is not out.
    const bool notice = !m_footer.isOut() && userData().m_notices.general && menu() == LobbyMenu::ZombieLab;
    g->drawEmptyButton(m_effectAni, fx::closed::row, fx::closed::frame, bottomLeft(g),
                       [this] { doButtonShowFooterMenu(); }, {.touchable = active, .notice = notice});
}

void LobbyMain::drawFooterEntry(LobbyMenu entry, bool active) {
    VXGraphics* g = m_graphics;
    const ScopedAniSize size(g, buttonSize);
    const EntryLook look = lookOf(entry);
    if (entry == LobbyMenu::WorldMap)
        g->setObjStr(m_menuAni, footer::row, footer::world, footer::worldKeys,
                     userData().wallet(Wallet::GoldenKey).str());
    g->drawButton(m_menuAni, footer::row, look.frame, look.frame, m_footer.menus[static_cast<int>(entry)].current,
                  [this, entry] { doButtonFooterMenu(entry); }, {.touchable = active, .notice = look.notice});
}

void LobbyMain::drawFooterEntry(FooterSubMenu entry, bool active) {
    constexpr float glowSize = 1.2f;

    VXGraphics* g = m_graphics;
    const ScopedAniSize size(g, buttonSize);
    const rt::Vec2 point = m_footer.subMenus[static_cast<int>(entry)].current;
    const EntryLook look = lookOf(entry);
    const bool isGuide = entry == FooterSubMenu::GuideQuest;
    // The preview is drawn before the button and so lies beneath it. The scopes give it natural
    // size in place of the reduced button size, and undo its changes to alpha before the button
    // follows.
    if (isGuide && !g->m_tutorialFocus) {
        const ScopedAlpha restored(g);
        const ScopedAniSize natural(g, 1);
        drawGuideQuestPreviewContent(active);
    }
    if (entry == FooterSubMenu::Recruit)
        g->setObjStr(m_menuAni, footer::row, look.frame, footer::recruitButtonPoints, recruitPoints());

    // Locked buttons turn grey but keep their action, so a tap can still tell the player why the
    // mode is not available. The shader holds until the end of the method and covers the lock mark
    // too.
    const ScopedShader shader(g, look.locked ? Shader::Gray : Shader::Normal);
    g->drawButton(m_menuAni, footer::row, look.frame, look.frame, point,
                  [this, entry] { doButtonFooterSubMenu(entry); }, {.touchable = active, .notice = look.notice});
    if (look.locked)
        drawLockMark(point);
    if (isGuide) {
        const ScopedAniSize larger(g, glowSize);
        g->drawAni(m_menuAni, point, art::menuUnit::guideGlow::row, &m_footer.glowTicker);
    }
}

void LobbyMain::drawFooterMainButton() {
    const auto play = [this](int row) {
        return m_graphics->drawAni(m_effectAni, bottomLeft(m_graphics), row, &m_footer.ticker);
    };
    const auto settle = [this](FooterState state) {
        m_footer.ticker.reset();
        m_footer.state = state;
    };
    // Outside the lab the button looks open whatever the stored state is, and no animation gets
    // settled there. A closing footer therefore reaches Closed only back in the lab.
    switch (menu() == LobbyMenu::ZombieLab ? m_footer.state : FooterState::Open) {
    case FooterState::Closed: play(fx::closed::row); break;
    case FooterState::Open: play(fx::open::row); break;
    case FooterState::Opening:
        if (play(fx::opening::row))
            settle(FooterState::Open);
        break;
    case FooterState::Closing:
        if (!play(fx::closing::row))
            break;
        // The state has to be Closed before the toggle below, which would otherwise act on a
        // footer that is still closing.
        settle(FooterState::Closed);
        if (m_reopenFooter)
            doButtonShowFooterMenu();
        break;
    }
}

// Puts a screen's own way back where the main button usually is. The device's back button gets the
// same action, but only while the screen accepts input.
void LobbyMain::drawBackButton(bool active, const Action& back) {
    VXGraphics* g = m_graphics;
    g->drawAniOneFrame(m_effectAni, bottomLeft(g), fx::open::row, fx::open::frame);
    g->drawEmptyButton(m_effectAni, fx::closed::row, fx::closed::frame, bottomLeft(g), back, {.touchable = active});
    if (active)
        g->setBackButtonAction(back);
}

void LobbyMain::doButtonShowFooterMenu() {
    // Remembered before anything changes, because goHome switches the menu to the lab and the
    // block below is meant only for a toggle made within it.
    const bool atHome = menu() == LobbyMenu::ZombieLab;
    if (m_footer.isOut())
        beginClosingFooter();
    else if (atHome)
        beginOpeningFooter();
    else
        goHome();

    if (atHome) {
        // Asked after the toggle, so the target fits the new state: 0 with the footer out,
        // otherwise the scaled row height. The zombies are arranged afterwards to follow it.
        screenLink().setLabOccupancyTarget(m_footer.isOut() ? 0 : loweredOccupancyRow * m_graphics->m_scale);
        screenLink().doArrageZombies();
    }
    // The preview goes away as soon as the footer starts closing. In any other state it is shown,
    // with its text back at the rest position.
    m_guidePreview.shown = m_footer.state != FooterState::Closing;
    if (m_guidePreview.shown)
        m_guidePreview.textScroll = GuidePreview::textRest;
}

void LobbyMain::openFooterIfClosed() {
    // A footer that is open or still moving is left alone, since the toggle could close it again.
    if (m_footer.state == FooterState::Closed)
        doButtonShowFooterMenu();
}

// The main button closes once more in the lab, and the footer opens when it has.
void LobbyMain::goHome() {
    // From the enemy search of the hero battle the first tap only returns to that mode's main
    // view. The next one leaves for the lab.
    LobbyScreen& heroBattle = *lobbyRoot().m_lobbyHeroBattle.screen();
    if (menu() == LobbyMenu::HeroBattle && heroBattle.m_state == HeroBattleView::FindEnemy) {
        heroBattle.setState(HeroBattleView::Main);
        return;
    }
    // Without this the entry chosen last would still count as selected, and doButtonFooterMenu
    // would ignore a tap on it.
    m_selectedEntry = LobbyMenu::ZombieLab;
    setState(LobbyMenu::ZombieLab);
    m_footer.state = FooterState::Closing;
    m_footer.ticker.reset(VXTicker::once);
}

void LobbyMain::beginOpeningFooter() {
    m_footer.ticker.reset(VXTicker::once);
    m_footer.state = FooterState::Opening;
    // Starts from invisible so that advance can fade the buttons in. The request to reopen is used
    // up by this opening.
    m_footer.alpha = 0;
    m_reopenFooter = false;

    // Only the targets are set, and the buttons travel there from wherever they are. With an
    // origin at x 50 and a scale of 2, the second menu button goes to 50 + 170 * 2 = 390. Heights
    // are subtracted because y grows downwards.
    const rt::Vec2 origin = footerOrigin();
    const float scale = m_graphics->m_scale;
    for (std::size_t entry = 0; entry < menuDistances.size(); ++entry)
        m_footer.menus[entry].target = {origin.x + menuDistances[entry] * scale, origin.y};
    for (std::size_t entry = 0; entry < subMenuHeights.size(); ++entry)
        m_footer.subMenus[entry].target = {origin.x, origin.y - subMenuHeights[entry] * scale};
    // The guide quest is measured down from the anchor instead of up from the main button.
    m_footer.subMenus.back().target = {origin.x, m_anchor.y + guideQuestDepth * scale};
}

void LobbyMain::beginClosingFooter() {
    m_footer.ticker.reset(VXTicker::once);
    m_footer.state = FooterState::Closing;
    m_footer.alpha = 1;
    foldFooter();
}

// Sends the row out past the left edge and the column below the lower edge. The scaled margin
// keeps the buttons from peeking in once they have arrived.
void LobbyMain::foldFooter() {
    const rt::Vec2 origin = footerOrigin();
    const float margin = beyondEdge * m_graphics->m_scale;
    for (Footer::Place& place : m_footer.menus)
        place.target = {-margin, origin.y};
    for (Footer::Place& place : m_footer.subMenus)
        place.target = {origin.x, m_graphics->m_height + margin};
}

rt::Vec2 LobbyMain::footerOrigin() const {
    // The position is taken at natural size, so a size scope set by the caller cannot shift it.
    const ScopedAniSize natural(m_graphics, 1);
    return m_graphics->getObjPos(m_effectAni, fx::closed::row, fx::closed::frame, fx::closed::origin,
                                 bottomLeft(m_graphics));
}

rt::Vec2 LobbyMain::goldenKeyTarget() const {
    // The target and not the current place, so the result does not waver while the buttons are
    // still moving.
    return m_footer.menus[static_cast<int>(LobbyMenu::WorldMap)].target;
}

// Toggling a footer that is already closed would lead straight back home.
void LobbyMain::leaveFooterFor(LobbyMenu entered) {
    // The menu changes first, so the toggle below already finds the player outside the lab and
    // skips the rearranging of the zombies.
    setState(entered);
    if (m_footer.isOut())
        doButtonShowFooterMenu();
}

void LobbyMain::doButtonFooterMenu(LobbyMenu entry) {
    // The entry already chosen does nothing, which also keeps a second tap from toggling the
    // footer.
    if (m_selectedEntry == entry)
        return;
    m_selectedEntry = entry;
    leaveFooterFor(entry);
}

void LobbyMain::doButtonFooterSubMenu(FooterSubMenu entry) {
    switch (entry) {
    case FooterSubMenu::HeroBattle: enterHeroBattle(); break;
    case FooterSubMenu::WorldBoss:
        enterMode(LobbyMenu::WorldBoss, WorldBossBattleInfo::openingStage, UserStat::WorldBossOpen, "LOBBY_WORLDBOSS");
        break;
    case FooterSubMenu::Subway:
        enterMode(LobbyMenu::Subway, InfinityBattleInfo::openingStage, UserStat::SubwayOpen, "LOBBY_SUBWAY");
        break;
    case FooterSubMenu::Recruit: enterRecruit(); break;
    case FooterSubMenu::MainQuests:
        doShowMainQuest();
        announceQuestPopup("QUEST_MAIN");
        break;
    case FooterSubMenu::SevenDays:
        doShowReward7Days();
        announceQuestPopup("QUEST_7DAYS");
        break;
    case FooterSubMenu::DailyQuests:
        doShowDailyQuest();
        announceQuestPopup("QUEST_DAILY");
        break;
    case FooterSubMenu::GuideQuest:
        doShowGuideQuest();
        announceQuestPopup("QUEST_GUIDE");
        break;
    case FooterSubMenu::Count: break;
    }
}

void LobbyMain::enterFromSubMenu(LobbyMenu mode) {
    // A mode from the column is none of the main entries, so the selection is emptied and each of
    // those can be tapped again.
    m_selectedEntry.reset();
    leaveFooterFor(mode);
    lobbyRoot().hideBottomAD();
}

void LobbyMain::enterMode(LobbyMenu mode, int firstStage, UserStat opened, std::string_view screenName) {
    // Too early a stage brings a message with the stage needed. If the stage is reached but the
    // mode is not marked as opened, the tap has no effect.
    if (userData().bestStage() < firstStage) {
        tellOpensAtStage(firstStage);
    } else if (userData().get(opened) == 1) {
        enterFromSubMenu(mode);
        neighbour::online().setScreenName(screenName);
    }
}

void LobbyMain::enterHeroBattle() {
    const UserDataManager& user = userData();
    const int firstStage = tables().baseData(table::baseData::heroBattleStage);
    // The remote switch comes first and its message wins over the one about stages. Only a player
    // who passes the stage, the opened mark and the leaderboard check sets off the network
    // request.
    if (!user.m_remote.heroBattleOn)
        PopupManager::Instance()->tell(uiText(str::footer::heroBattleOff) + '\n' + user.m_remote.heroBattleOffText);
    else if (user.bestStage() < firstStage)
        tellOpensAtStage(firstStage + 1);
    else if (user.get(UserStat::HeroBattleOpen) == 1 && checkLeaderboardAccess())
        doNetGoHeroBattle();
}

void LobbyMain::enterRecruit() {
    if (userData().get(UserStat::RecruitOpen) != 1) {
        // The number shown is one above the table value, as in enterHeroBattle.
        tellOpensAtStage(tables().baseData(table::baseData::recruitStage) + 1);
        return;
    }
    leaveFooterFor(LobbyMenu::Recruit);
    lobbyRoot().hideBottomAD();
    m_graphics->releaseAllParticleEmitter();
    neighbour::online().setScreenName("LOBBY_RECRUIT");
}
