/*
 * Finds opponents, draws their cards and starts fights against them. The find button checks the
 * season, the ranking and the team, then shows the known opponents or fetches new ones, whose
 * arrival opens the FindEnemy view. The record's period governs the rest: while it runs, fights
 * are offered and a reload costs an ad; once it is over, the reload is free and fights can't
 * start.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/RankingCard.h"
#include "Game/screens/LobbyHeroBattle.h"
#include "content/art/menu_unit/hero_battle.h"
#include "content/strings/duels.h"
#include "content/strings/footer.h"

#include <fmt/format.h>

namespace {

namespace look = art::menuUnit::duels;

constexpr std::size_t fewestRankedPlayers = 10;

void fetchOpponents(HeroBattleInfo& record, NormalBattleInfo::Callback completion) {
    record.resetActions();
    // Stored before the request goes out, so that it is in place when the answer comes.
    record.m_completion = std::move(completion);
    record.doNetGetNextEnemysInfo();
}

// Puts up the popup itself when the season is closed, so callers just return on false.
bool checkOpen(const HeroBattleInfo& record) {
    if (!record.canBattle())
        PopupManager::Instance()->tell(uiText(str::footer::weeklyClosing), LobbyHeroBattle::doBouuntCannotBattlePopup);
    return record.canBattle();
}

bool checkTeam(const HeroBattleInfo& record) {
    if (record.getSlotCount() == 0)
        PopupManager::Instance()->tell(uiText(str::duels::emptyTeam));
    return record.getSlotCount() > 0;
}

// A finished fight outranks the current one: an opponent already fought shows the result even if
// still marked as current.
int frameOf(const EnemyInfo& enemy, bool isCurrent) {
    if (enemy.m_fought)
        return enemy.m_won ? look::won : look::lost;
    return isCurrent ? look::current : look::waiting;
}

} // namespace

void LobbyHeroBattle::doButtonBattleFindEnemy() {
    HeroBattleInfo& deck = record();
    if (!checkOpen(deck))
        return;
    // Ten ranked players are enough; nine are refused.
    if (deck.m_rankingList.size() < fewestRankedPlayers) {
        PopupManager::Instance()->tell(uiText(str::duels::tooFewPlayers));
        return;
    }
    if (!checkTeam(deck))
        return;
    // Opponents already found are kept for the rest of the period, so leaving and returning
    // doesn't bring new ones.
    if (deck.m_enemiesFound && !deck.canResetToReloadBattleInfo())
        setState(HeroBattleView::FindEnemy);
    else
        fetchOpponents(deck, [] { lobbyRoot().m_lobbyHeroBattle->doNetOkBattleFindEnemy(); });
}

// The flag is set first because doNetOkReloadEnemyInfo saves the record.
void LobbyHeroBattle::doNetOkBattleFindEnemy() {
    record().m_enemiesFound = true;
    doNetOkReloadEnemyInfo();
    setState(HeroBattleView::FindEnemy);
}

void LobbyHeroBattle::doButtonReloadEnemyInfo() {
    fetchOpponents(record(), doNetOkReloadEnemyInfo);
}

// Begins a new period and gives back its one reload by ad.
void LobbyHeroBattle::doNetOkReloadEnemyInfo() {
    record().stampPeriod();
    record().m_adReloadUsed = false;
    record().save();
}

void LobbyHeroBattle::doButtonReloadEnemyInfoShowAd() {
    if (!record().m_adReloadUsed)
        lobbyRoot().showAD(doAd, "HERO_BATTLE_RELOAD");
}

void LobbyHeroBattle::doAd() {
    // An ad may end after the player has begun something else. The offer then stands.
    if (!NormalBattleInfo::isNetBusy() && !record().m_currentEnemy)
        fetchOpponents(record(), doNetOkAd);
}

// The ad reload counts as used only here, when the new opponents have arrived, so a request that
// fails leaves the offer open. The period isn't stamped, so its countdown runs on.
void LobbyHeroBattle::doNetOkAd() {
    record().m_adReloadUsed = true;
    record().save();
    record().m_currentEnemy = nullptr;
}

void LobbyHeroBattle::drawBattleFindEnemy(bool active) {
    drawMyDeck(active);
    m_list.draw(active, [&](int row, float y) {
        if (row < HeroBattleInfo::enemyCount)
            drawOneBattleEnemyInfo(record().m_enemies[row], {m_graphics->m_centerX, y}, active);
    });
    drawRecord(active);
}

void LobbyHeroBattle::drawRecord(bool active) const {
    const UserDataManager& user = userData();
    const PlacedRow bar = foot();
    bar.setText(look::record, look::recordTally,
                fmt::format("Win : {} Lose : {}", user.getInt(UserStat::HeroBattleWins),
                            user.getInt(UserStat::HeroBattleLosses)));
    bar.setText(look::record, look::recordPoints,
                fmt::format("{} : {}", uiText(str::duels::points), user.getInt(UserStat::HeroBattlePoints)));
    bar.draw(look::record);
    // When the period is over the free button takes the place of the ad button, which is disabled
    // after one use.
    if (record().canResetToReloadBattleInfo())
        bar.drawButton(look::reloadButton, doButtonReloadEnemyInfo, {.touchable = active});
    else
        bar.drawButton(look::adReloadButton, !record().m_adReloadUsed, doButtonReloadEnemyInfoShowAd,
                       {.touchable = active});
}

void LobbyHeroBattle::drawOneBattleEnemyInfo(EnemyInfo& enemy, rt::Vec2 point, bool active) {
    constexpr float flagSize = 0.8f;
    // The title, rank and name, ends 12 short of the widest points, "Point 2147483647": it begins 262 left of the
    // card's middle and those points 116 right of it. The card's other texts are all narrower than this.
    constexpr float titleRoom = 366;

    const HeroBattleInfo& deck = record();
    // The opponent is recognised by address, so m_currentEnemy must point into the record's own
    // m_enemies.
    const bool isCurrent = &enemy == deck.m_currentEnemy;
    const int frame = frameOf(enemy, isCurrent);
    const PlacedRow card = placed(point);
    card.setText(frame, look::waitingTitle,
                 fmt::format("Rank {} <cFFFFFF> {}</c>", rankingCard::rankText(enemy.m_rank), enemy.m_name));
    card.setText(frame, look::waitingPoints, fmt::format("Point {}", enemy.m_points));
    {
        const ScopedTextFit fitted(m_graphics, titleRoom);
        m_graphics->drawAniOneFrame(m_menuAni, point, look::row, frame, isCurrent ? &m_opponentTicker : nullptr);
    }
    {
        const rt::Vec2 flag = card.pointOf(frame, look::waitingFlag);
        const ScopedAniSize smaller(m_graphics, flagSize);
        rankingCard::drawFlag(enemy.m_country, flag);
    }
    for (int slot = 0; slot < EnemyInfo::deckSize; ++slot) {
        // The opponent's fighters follow the player's in m_battlePlayers: with a deck of 5, slot 2
        // would be entry 7. Other cards have nobody on the field.
        const Player* fighter = isCurrent ? deck.m_battlePlayers[EnemyInfo::deckSize + slot].get() : nullptr;
        if (const PlayerInfo& unit = enemy.m_deck[slot]; unit.id() > 0)
            drawFighter(unit, fighter, enemy.m_enemyDown[slot], card.pointOf(look::waiting, look::waitingFace + slot));
    }
    // A card that is current or already fought has no fight button. On a waiting card it is greyed
    // while another fight runs or a stage result is pending.
    if (frame == look::waiting && !deck.canResetToReloadBattleInfo()) {
        const auto fight = [&enemy] { doButtonBattleStart(enemy); };
        card.drawButton(look::fightButton, !deck.m_currentEnemy && !gameManager().isStageResultPending(), fight,
                        {.touchable = active, .scroll = &m_list});
    }
}

// The conditions are tested again here because they may have changed since the button was drawn.
// The tests stop at the first failure, so no more than one popup appears. The enemy must be one of
// the record's own, since the fight keeps to that entry.
void LobbyHeroBattle::doButtonBattleStart(EnemyInfo& enemy) {
    HeroBattleInfo& deck = record();
    const GameManager& game = gameManager();
    if (game.mode() != BattleMode::NormalStage || game.isStageResultPending() || !checkOpen(deck) || !checkTeam(deck) ||
        deck.canResetToReloadBattleInfo())
        return;
    // The record must know the opponent before the battle starts.
    deck.beginFight(enemy);
    gameManager().startBattle(BattleMode::HeroBattle);
    neighbour::online().logEvent("HERO_BATTLE_START", {{"LEVEL", std::to_string(userData().accountLevel())}});
}

void LobbyHeroBattle::doBouuntCannotBattlePopup() {
    LobbyMain::resetHeroBattleSeason();
    lobbyMain().doButtonShowFooterMenu();
}
