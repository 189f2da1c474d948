/*
 * Plays the end of a hero battle step by step and books its outcome. drawResult runs once per
 * frame and moves m_step from the banner to submitResult, which changes the points and sends them
 * to the ranking. The completion of that exchange calls countResult, which adds the win or loss
 * and starts the points picture; a tap then goes to doButtonBattleResult, which cleans up and
 * returns to the enemy search. Wins and losses share this path and differ in their ResultLook and
 * in the points entry used.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyHeroBattle.h"
#include "content/art/common_ui/rankings.h"
#include "content/art/menu_unit/hero_battle.h"
#include "content/art/menu_unit/rewards.h"
#include "content/art/result_heromode/banners.h"
#include "content/tables/base_data.h"

namespace {

namespace ui = art::menuUnit;

// drawResult does not leave Submitting by itself: countResult moves on to Points when the network
// exchange completes.
enum class ResultStep { Begin, Banner, AwaitClient, Submitting, Points, AwaitTouch };

// A look names just what differs from the defaults: wonLook keeps digit size 1 and white, lostLook
// sets size 2 and its own colour.
struct ResultLook {
    int backdrop = 0;
    int banner = 0;
    float bannerSize = 1;
    int summary = 0;
    int pointsPlace = 0;
    int digits = 0;
    float digitSize = 1;
    int digitColor = rgb::white;
};

constexpr ResultLook wonLook{.backdrop = ui::halo::row,
                             .banner = art::resultHeromode::won::row,
                             .bannerSize = 1.6f,
                             .summary = ui::duelWon::row,
                             .pointsPlace = ui::duelWon::points,
                             .digits = art::commonUi::wonPoints::row};

constexpr ResultLook lostLook{.backdrop = ui::gloom::row,
                              .banner = art::resultHeromode::lost::row,
                              .bannerSize = 1.3f,
                              .summary = ui::duelLost::row,
                              .pointsPlace = ui::duelLost::points,
                              .digits = art::commonUi::lostPoints::row,
                              .digitSize = 2,
                              .digitColor = 0xFF0000};

// submitResult adds this value with its sign, while drawPoints shows its absolute value.
int pointsFor(bool won) {
    return tables().baseData(won ? table::baseData::heroBattleWinPoints : table::baseData::heroBattleLossPoints);
}

} // namespace

void LobbyHeroBattle::drawResult(bool won, bool active) {
    VXGraphics* g = m_graphics;
    const ResultLook& look = won ? wonLook : lostLook;
    g->resetButton();
    // An empty action keeps the back button from leaving before the result is booked.
    g->setBackButtonAction([] {}, active);
    // Skipped in Begin, because beginResult has yet to reset the backdrop's ticker.
    if (m_step != ResultStep::Begin) {
        g->drawAniOneFrameCenter(m_menuAni, ui::duels::row, ui::duels::resultBand);
        g->drawAniCenter(m_menuAni, look.backdrop, &m_backdropTicker);
    }

    switch (m_step.as<ResultStep>()) {
    case ResultStep::Begin: beginResult(won); break;
    case ResultStep::Banner: {
        const ScopedAniSize size(g, look.bannerSize);
        // A true result means the banner has played to its end.
        if (g->drawAniCenter(m_resultAni, look.banner, &m_resultTicker))
            m_step = ResultStep::AwaitClient;
        break;
    }
    case ResultStep::AwaitClient:
        // submitResult replaces the actions and callbacks held by record(), so it waits until no
        // request is running.
        if (!NormalBattleInfo::isNetBusy())
            submitResult(won);
        // The banner has to stay on screen while waiting as well as while submitting.
        [[fallthrough]];
    case ResultStep::Submitting: {
        const ScopedAniSize size(g, look.bannerSize);
        g->drawAniCenter(m_resultAni, look.banner, &m_resultTicker);
        break;
    }
    case ResultStep::Points:
        if (drawPoints(won, m_resultTicker))
            m_step = ResultStep::AwaitTouch;
        break;
    case ResultStep::AwaitTouch:
        // Uses a second ticker, as m_resultTicker has already run out in the Points step.
        drawPoints(won, m_ticker.front());
        g->drawEmptyButton({0, 0, g->m_width, g->m_height}, [this] { doButtonBattleResult(); }, {.touchable = active});
        break;
    }
}

void LobbyHeroBattle::beginResult(bool won) {
    constexpr float dim = 0.7f;
    constexpr float dimSpeed = 5;
    m_resultTicker.reset(VXTicker::once);
    // The winning backdrop keeps moving for as long as the result is shown; the losing one plays
    // once.
    m_backdropTicker.reset(won ? VXTicker::endless : VXTicker::once);
    m_ticker.front().reset();
    // Loaded on demand; doButtonBattleResult frees it and sets the pointer back to null.
    if (!m_resultAni)
        m_resultAni = m_graphics->loadAniData(art::resultHeromode::name, m_graphics->m_scale);
    setFade(FadeMode::Darken, dim, dimSpeed);
    m_step = ResultStep::Banner;
}

void LobbyHeroBattle::submitResult(bool won) {
    UserDataManager& user = userData();
    HeroBattleInfo& deck = record();
    // Set first, so the next frame does not submit the same fight again.
    m_step = ResultStep::Submitting;
    if (won) {
        lobbyRoot().resetReward();
        user.save();
    }
    // There may be no current enemy; the points are booked regardless.
    if (EnemyInfo* enemy = deck.m_currentEnemy) {
        enemy->m_fought = true;
        enemy->m_won = won;
    }
    // The total stops at zero: 10 points and an entry of -15 would give -5, which is stored as 0.
    user.set(UserStat::HeroBattlePoints, std::max(user.get(UserStat::HeroBattlePoints) + pointsFor(won), VXInteger()));
    deck.save();

    deck.resetActions();
    // The old rank and score are copied before the request for the new ranking can replace them.
    deck.m_prevRank = deck.m_myRanking.m_rank;
    deck.m_prevPoints = static_cast<int>(deck.m_myRanking.m_score);
    // Queued behind the send, so that the fetched ranking can take the new points into account.
    deck.m_nextActions = {[&deck] { deck.doNetGetMyBattleRankingInfo(); }};
    deck.m_completion = [won] { lobbyRoot().m_lobbyHeroBattle->countResult(won); };
    // The fight counts all the same, and only once.
    deck.m_onFailure = [&deck] { deck.m_allDone = true; };
    deck.doNetSendBattleRankingInfo(board::heroBattle);
}

void LobbyHeroBattle::countResult(bool won) {
    userData().add(won ? UserStat::HeroBattleWins : UserStat::HeroBattleLosses, 1);
    userData().save();
    // The banner's ticker is used again for the points picture and must start from the beginning.
    m_resultTicker.reset(VXTicker::once);
    m_step = ResultStep::Points;
    // Drops touches from the wait, before the full-screen button appears.
    m_graphics->resetTouchInfo();
}

// Returns true when the summary has ended for the given ticker, which is how drawResult knows to
// accept a tap.
bool LobbyHeroBattle::drawPoints(bool won, VXTicker& ticker) {
    VXGraphics* g = m_graphics;
    const ResultLook& look = won ? wonLook : lostLook;
    // Just the losing summary has a place for the player's name.
    if (!won)
        g->setObjStrAllFrame(m_menuAni, look.summary, ui::duelLost::player, neighbour::online().displayName());
    const bool hasEnded = g->drawAniCenter(m_menuAni, look.summary, &ticker);

    // The sign is part of the picture.
    const rt::Vec2 point = g->getObjPos(m_menuAni, look.summary, 0, look.pointsPlace, {g->m_centerX, g->m_centerY});
    // Size and tint are scoped to this method, and set after the summary is drawn, so they affect
    // the digits alone.
    const ScopedAniSize size(g, look.digitSize);
    const ScopedTint tint(g, look.digitColor);
    VXInteger points = std::abs(pointsFor(won));
    points.setString();
    g->drawNumberUnit(point.x, point.y, &points, Align::MiddleLeft, gameManager().m_commonUiAni, look.digits);
    return hasEnded;
}

void LobbyHeroBattle::doButtonBattleResult() {
    constexpr float clearSpeed = 10;
    m_resultTicker.reset();
    m_backdropTicker.reset();
    // Nulling the pointer along with the release makes beginResult load the animation afresh for
    // the next fight.
    m_graphics->freeAniData(std::exchange(m_resultAni, nullptr));
    record().m_currentEnemy = nullptr;
    userData().save();
    gameManager().startCurrentStage();
    gameManager().m_showAdOnLoad = true;
    setState(HeroBattleView::FindEnemy);
    setFade(FadeMode::Clear, 0, clearSpeed);
}
