/*
 * Draws the hero battle screen around the player's record, which holds the deck, the ranking and
 * the running fight. drawMain puts the ranking or the opponents under the deck shelf, then the
 * footer, the fade, any popup of the present view and the loading sign. Views change through
 * setState, which also resets the step counters and lays out m_list, shared by the ranking and the
 * opponents. Touches on the main parts are off during a fight or a network request.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/Animations.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyHeroBattle.h"
#include "content/art/common_ui/icons.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/menu_unit/hero_battle.h"
#include "content/art/menu_unit/rankings.h"
#include "engine/core/VXUtil.h"

namespace {

namespace ui = art::menuUnit;
namespace look = ui::duels;
namespace shelf = ui::duelShelf;

// The result views count as well, so the opponents stay visible beneath the win and lose popups.
bool showsOpponents(HeroBattleView view) {
    return view == HeroBattleView::FindEnemy || view == HeroBattleView::Won || view == HeroBattleView::Lost;
}

} // namespace

LobbyHeroBattle::LobbyHeroBattle() : m_menuAni(findOrLoadAnimation(ui::name)) {
    m_rewardList.area = ScrollArea::Second;
}

HeroBattleInfo& LobbyHeroBattle::record() {
    return *userData().m_heroBattle;
}

PlacedRow LobbyHeroBattle::placed(rt::Vec2 point) const {
    return {m_menuAni, look::row, point};
}

// The origin is the bottom middle of the screen.
PlacedRow LobbyHeroBattle::foot() const {
    return placed({m_graphics->m_centerX, m_graphics->m_height});
}

// The header leads away even from a running fight, which is then found again.
void LobbyHeroBattle::init() {
    // Without this, setState would return early on a view that was already set, and the list would
    // not be laid out for this visit.
    m_state = HeroBattleView::None;
    setState(record().m_currentEnemy ? HeroBattleView::FindEnemy : HeroBattleView::Main);
    m_claimableReward = rankingReward::none;
    if (m_graphics->m_lobbyPanel.isRaised())
        m_graphics->releaseAllParticleEmitter();
}

// Setting the present view again changes nothing, neither the steps nor the scroll position. Won,
// Lost and the popup views leave the list as it stands, while a return to Main or FindEnemy lays
// it out anew.
void LobbyHeroBattle::setState(StateId newView) {
    if (m_state == newView)
        return;
    m_state = newView;
    m_step = 0;
    m_subStep = 0;
    if (view() == HeroBattleView::Main || view() == HeroBattleView::FindEnemy)
        setScroll();
    else if (view() == HeroBattleView::DeckChange)
        lobbyMain().setDeckChage(record());
}

void LobbyHeroBattle::setScroll() {
    constexpr float opponentsTop = 170;
    constexpr float rankingTop = 350;

    // Any view but FindEnemy is laid out as the ranking. The two differ in number of rows, row
    // height and top.
    const bool ofOpponents = view() == HeroBattleView::FindEnemy;
    const int rows = ofOpponents ? HeroBattleInfo::enemyCount : static_cast<int>(record().m_rankingList.size());
    const float rowHeight = foot().areaOf(ofOpponents ? look::waiting : ui::rankingEntry::other).height;
    // The offsets count from the lobby's anchor in unscaled units: with the anchor at 100 and a
    // scale of 2, the ranking starts at 100 + 350 * 2 = 800. The list then takes what is left
    // above the foot.
    const float top = lobbyMain().m_anchor.y + (ofOpponents ? opponentsTop : rankingTop) * m_graphics->m_scale;
    m_list.layOut(rows, rowHeight, top, m_graphics->m_height - foot().areaOf(look::foot).height - top);
}

void LobbyHeroBattle::drawMain(bool active) {
    LobbyMain& main = lobbyMain();
    const bool isBusy = NormalBattleInfo::isNetBusy();
    // A running fight blocks the deck, lists and footer but not the popups, which get active &&
    // !isBusy below. A result can therefore be answered even while m_currentEnemy is still set.
    const bool touchable = active && !isBusy && !record().m_currentEnemy;
    // The deck change takes the whole screen, so nothing below is drawn, not even the loading
    // sign.
    if (view() == HeroBattleView::DeckChange) {
        drawDeckChange(touchable);
        return;
    }
    // A popup of the main lobby may have had a list of its own.
    if (active)
        m_graphics->setScrollRect(m_list.view);

    main.drawAssetInfo(touchable, false);
    m_graphics->drawAniOneFrame(m_menuAni, main.m_anchor, shelf::row, shelf::shelf);
    m_graphics->drawAniOneFrame(m_menuAni, main.m_anchor, shelf::row, shelf::slots);
    // The ranking also lies beneath the reward and detail popups, so it takes touches in the Main
    // view alone.
    if (showsOpponents(view()))
        drawBattleFindEnemy(touchable);
    else
        drawRankingView(touchable && view() == HeroBattleView::Main);
    main.drawFooterMenu(touchable);
    // The action is set even while touches are blocked; it then does nothing when it runs.
    m_graphics->setBackButtonAction(
        [touchable] {
            if (touchable)
                lobbyMain().doButtonShowFooterMenu();
        },
        active);
    drawFade();
    drawOverlay(active && !isBusy);
    record().drawLoading();
}

void LobbyHeroBattle::drawOverlay(bool active) {
    switch (view()) {
    case HeroBattleView::Won: drawBattleWin(active); break;
    case HeroBattleView::Lost: drawBattleLose(active); break;
    case HeroBattleView::RankingReward: drawRankingReward(active); break;
    case HeroBattleView::RankerDetail: drawRankerDetailInfo(active); break;
    default: break;
    }
}

void LobbyHeroBattle::drawRankingView(bool active) {
    const Notices& notices = userData().m_notices;
    drawMyDeck(active);
    const PlacedRow heading = placed(lobbyMain().m_anchor);
    heading.draw(look::heading);
    heading.drawButton(look::rewardsButton, [this] { doButtonRankingReward(); },
                       {.touchable = active, .notice = notices.heroBattleRanking});
    const BattleRankingInfo& own = record().m_myRanking;
    rankingCard::drawOwn(own, std::to_string(own.m_score), heading.pointOf(look::heading, look::headingOwn));
    // Hiding the ranking takes away the other players' rows; the player's own card and the foot
    // stay.
    if (!m_rankingHidden)
        drawRankingList(active);
    foot().draw(look::foot);
    foot().drawButton(look::findButton, [this] { doButtonBattleFindEnemy(); },
                      {.touchable = active, .notice = notices.heroBattle});
}

void LobbyHeroBattle::drawRankingList(bool active) {
    const std::vector<BattleRankingInfo>& entries = record().m_rankingList;
    m_list.draw(active, [&](int row, float y) {
        // The number of rows was fixed when the list was laid out, and the ranking may have become
        // shorter since.
        if (row < std::ssize(entries))
            drawOneRankingPlayerInfo(entries[row], {m_graphics->m_centerX, y}, active);
    });
}

void LobbyHeroBattle::drawOneRankingPlayerInfo(const BattleRankingInfo& entry, rt::Vec2 point, bool active) {
    rankingCard::drawOther(entry, std::to_string(entry.m_score), point);
    // The button refers to the entry itself, not a copy, so the ranking list must not be replaced
    // between drawing the button and handling its press.
    placed(point).drawButton(look::detailButton, [this, &entry] { doNetRankerDetailInfo(entry); },
                             {.touchable = active, .scroll = &m_list});
}

void LobbyHeroBattle::drawMyDeck(bool active) {
    HeroBattleInfo& deck = record();
    const rt::Vec2 anchor = lobbyMain().m_anchor;
    for (int slot = 0; slot < EnemyInfo::deckSize; ++slot) {
        const rt::Vec2 point =
            m_graphics->getObjPos(m_menuAni, shelf::row, shelf::slots, shelf::slotsFace + slot, anchor);
        // A slot shows an empty place, a fighter or a plain face. During a fight the first
        // deckSize entries of m_battlePlayers are the player's own team, and the opponent's record
        // tells which of them have fallen.
        const PlayerInfo* unit = deck.getSlot(slot);
        if (!unit)
            lobbyMain().drawEmptySlot(deck, slot, point);
        else if (const EnemyInfo* enemy = deck.m_currentEnemy)
            drawFighter(*unit, deck.m_battlePlayers[slot], enemy->m_myDown[slot], point);
        else
            drawFace(*unit, point);
        // The invisible button covers empty slots too, so a first unit can be added from here.
        m_graphics->drawEmptyButton(m_menuAni, ui::bars::row, ui::bars::slot, point, [this] { doButtonDeckChange(); },
                                    {.touchable = active});
    }
    // Once the period is over there is no time left to show. The max below keeps a negative
    // remainder from reaching the text.
    if (deck.canResetToReloadBattleInfo())
        return;
    const PlacedRow heading = placed(anchor);
    heading.setText(look::period, look::periodLeft,
                    "(" + VXUtil::TimeToString2(std::max(deck.getRemainTimeToReloadBattleInfo(), 0)) + ")");
    heading.draw(look::period);
}

// Three stars and grade 2 give badge 5, which drawPlayerBattleInfo shows as frame 4. A sum of 0
// has no badge.
int LobbyHeroBattle::badgeOf(const PlayerInfo& unit) {
    return unit.getInt(UnitStat::Stars) + unit.grade();
}

void LobbyHeroBattle::drawFace(const PlayerInfo& unit, rt::Vec2 point) {
    // An id of 0 or less marks a slot without a unit.
    if (unit.id() > 0)
        LobbyManager::drawPlayerOnlyIcon(point, &unit, 1, badgeOf(unit), true, true);
}

void LobbyHeroBattle::drawFighter(const PlayerInfo& unit, const Player* fighter, bool hasFallen, rt::Vec2 point) const {
    {
        // The grey covers the face, health and badge. The fallen mark is drawn after the scope so
        // that it keeps its colours.
        const ScopedShader shader(m_graphics, hasFallen ? Shader::Gray : Shader::Normal);
        drawFace(unit, point);
        drawPlayerBattleInfo(fighter, badgeOf(unit), point);
    }
    if (hasFallen)
        placed(point).draw(look::fallen);
}

void LobbyHeroBattle::drawPlayerBattleInfo(const Player* fighter, int badge, rt::Vec2 point) const {
    // Without a fighter on the field there is no health to show, and the face stands alone.
    if (!fighter)
        return;
    lobbyMain().drawHealth(*fighter, point);
    if (badge > 0)
        m_graphics->drawAniOneFrame(gameManager().m_commonUiAni, point, art::commonUi::badges::row, badge - 1);
}

void LobbyHeroBattle::drawDeckChange(bool active) {
    lobbyMain().drawDeckChage(record(), active);
}

void LobbyHeroBattle::doButtonSendDeckInfo() {
    record().doNetSendDeckInfo();
}

void LobbyHeroBattle::doButtonSendRanking() {
    constexpr std::uint64_t trialScore = 1024;
    record().doNetSendRankingInfo(board::power, trialScore);
}

void LobbyHeroBattle::doButtonGetRanking() {
    record().doNetGetRankingInfo(board::power);
}

void LobbyHeroBattle::doButtonSendBattleRanking() {
    record().doNetSendBattleRankingInfo(board::heroBattle);
}

void LobbyHeroBattle::doButtonGetBattleRanking() {
    if (record().canReciveRanking())
        m_rankingHidden = true;
    else
        setScroll();
}
