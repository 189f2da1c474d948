/*
 * Runs the world boss's battle clocks and exchanges its damage score with the leaderboard.
 * loadWorldBossInfo reads the tables first, because the phase clock starts from a value found
 * there, and procBattle then advances both clocks by the time it is given. The doNet methods
 * choose a request type, and run turns that type into the actual transfer.
 */
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/GameTime.h"

#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/UnsentScores.h"
#include "Game/data/links/Neighbours.h"
#include "content/tables/guild_boss.h"
#include "content/tables/share_boss.h"

#include <algorithm>

namespace {

constexpr int onlyBoss = 1;
constexpr int million = 1'000'000;
constexpr int topListSize = 30;

} // namespace

void WorldBossBattleInfo::reset() {
    NormalBattleInfo::reset();
    m_bossList.clear();
    m_bossRanking = {};
}

void WorldBossBattleInfo::loadWorldBossInfo() {
    readBoss();
    readRules();
    m_damage = m_prevDamage = 0;
    m_phase = 0;
    m_phaseTimer = m_firstPhaseTime;
    m_battleTime = battleSeconds;
}

void WorldBossBattleInfo::readBoss() {
    const VXExcel bosses(table::guildBoss::name);
    m_bossIndex = onlyBoss;
    // If the table has no row for the key, the id becomes 0 and the name empty.
    const DataRow row(bosses, bosses.findRow(table::guildBoss::index, m_bossIndex));
    m_bossId = row ? row[table::guildBoss::boss] : 0;
    m_text = row ? tables().getName(m_bossId) : std::string_view();
}

void WorldBossBattleInfo::readRules() {
    namespace column = table::shareBoss;
    const VXExcel rules(column::name);
    const auto seconds = [&](int milliseconds) {
        return static_cast<float>(rules.getInt(0, milliseconds)) / gametime::millisecondsPerSecond;
    };
    // The product is taken on a VXInteger: as a plain int, 2,148 million would already overflow.
    m_bossHp = VXInteger(rules.getInt(0, column::hpMillions)) * million;
    m_firstPhaseTime = seconds(column::firstPhaseTime);
    m_phaseStart = seconds(column::phaseStart);
    m_minPhaseTime = seconds(column::minPhaseTime);
    m_phaseStep = seconds(column::phaseStep);
    m_attackBase = ratioToFloat(rules.getInt(0, column::attackBase));
    m_attackStep = ratioToFloat(rules.getInt(0, column::attackStep));
    // With four tiers, entries 0 to 3 take the items and base amounts and entries 4 to 7 the
    // factors, so tier 1 uses m_tiers[1] and m_tiers[5].
    for (int tier = 0; tier < tierCount; ++tier) {
        m_tiers[tier].id = rules.getIntInString(0, column::text::items, tier);
        m_tiers[tier].amount = rules.getIntInString(0, column::text::amounts, tier);
        m_tiers[tier].amount.setString();
        m_tiers[tierCount + tier].amount = rules.getIntInString(0, column::text::factors, tier);
    }
}

bool WorldBossBattleInfo::procBattle(float seconds) {
    m_battleTime -= seconds;
    m_phaseTimer -= seconds;
    if (m_phaseTimer >= 0)
        return false;
    ++m_phase;
    // Phases shrink by the step down to the minimum: with a start of 30, a step of 5 and a minimum
    // of 10, phase 1 lasts 25 seconds and phases from 4 on last 10. The overrun of the old phase
    // is not carried over, and one call ends at most one phase.
    m_phaseTimer = std::max(m_phaseStart - m_phaseStep * static_cast<float>(m_phase), m_minPhaseTime);
    return true;
}

std::uint64_t WorldBossBattleInfo::bestScore() const {
    return board::countScore(m_user.get(UserStat::BestWorldBossDamage), neighbour::leaderboard().countryIndex());
}

void WorldBossBattleInfo::doNetSendScore() {
    // Kept before the sign-in check, so a signed-out player's result stays in the settings as
    // well.
    unsentScore::keep(board::worldBoss, bestScore());
    if (!neighbour::online().isSignedIn())
        return;
    if (isNetBusy())
        return sendScoreAside(board::worldBoss, bestScore());
    resetActions();
    startRequest(Request::SendScore);
}

void WorldBossBattleInfo::doNetGetRanking() {
    if (!neighbour::online().isSignedIn())
        return;
    resetActions();
    startRequest(Request::GetRanking);
}

void WorldBossBattleInfo::doNetGetMyRanking() {
    if (!neighbour::online().isSignedIn() || m_user.isBlock(neighbour::online().playerId()))
        return;
    resetActions();
    // Set after resetActions, which would otherwise drop it along with the older actions.
    m_nextActions.front() = [this] { doNetGetRanking(); };
    startRequest(Request::GetMyRanking);
}

void WorldBossBattleInfo::run() {
    switch (m_requestType.as<Request>()) {
    case Request::SendScore: return sendScore(board::worldBoss, bestScore());
    case Request::GetRanking: return fetchTopList(board::worldBoss, topListSize, m_bossList);
    case Request::GetMyRanking: return fetchOwnEntry(board::worldBoss, m_bossRanking);
    }
    procActions();
}
