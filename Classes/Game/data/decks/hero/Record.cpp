/*
 * Tracks the fights against the hero battle's opponents and decides when battles, ranking rewards
 * and new opponents are available. beginFight has to come before markDown, which records fallen
 * units on the opponent chosen there. The reload rules divide the day into four six-hour periods
 * counted from the player's day start, and a stamp remembers the end of the period last used.
 */
#include "Game/data/decks/HeroBattleInfo.h"

#include "Game/data/UserDataManagerBase.h"
#include "engine/platform/VX.h"

#include <algorithm>

using namespace std::chrono;

namespace {

constexpr seconds period = hours(6);

bool isSaturdayBefore(int hour) {
    constexpr int serverZoneHours = 9;
    constexpr int saturday = 6;
    // Moves the time from the device's zone to UTC+9: at GMT+2 it adds 7 hours, so Friday 18:00
    // counts as Saturday 01:00.
    const app::TimeInfo now =
        app::wallTime(app::FTAddHour(app::FTGetNow(), serverZoneHours - static_cast<int>(VX::getGMTOffset())));
    return now.dayOfWeek == saturday && now.hour < hour;
}

void forget(EnemyInfo& enemy) {
    enemy.resetFight();
    enemy.m_points = enemy.m_rank = enemy.m_country = 0;
    enemy.m_won = enemy.m_fought = false;
    enemy.m_userId.clear();
    enemy.m_name.clear();
    for (PlayerInfo& unit : enemy.m_deck)
        unit.reset();
}

} // namespace

void HeroBattleInfo::reset() {
    NormalBattleInfo::reset();
    std::ranges::for_each(m_enemies, forget);
    m_currentEnemy = nullptr;
    m_enemiesFound = m_adReloadUsed = false;
    m_reloadStamp = gametime::dayAgo();
}

void HeroBattleInfo::beginFight(EnemyInfo& enemy) {
    enemy.resetFight();
    enemy.m_won = false;
    m_battlePlayers = {};
    m_currentEnemy = &enemy;
}

void HeroBattleInfo::markDown(const Player* unit) {
    for (std::size_t place = 0; m_currentEnemy && place < m_battlePlayers.size(); ++place) {
        // The first deckSize places are the player's own units and the rest the opponent's, so
        // place deckSize + 2 marks m_enemyDown[2].
        auto& down = place < EnemyInfo::deckSize ? m_currentEnemy->m_myDown : m_currentEnemy->m_enemyDown;
        if (m_battlePlayers[place] == unit)
            down[place % EnemyInfo::deckSize] = true;
    }
}

bool HeroBattleInfo::hasFoughtAll() const {
    return m_enemiesFound && std::ranges::all_of(m_enemies, &EnemyInfo::m_fought);
}

bool HeroBattleInfo::canBattle() const {
    constexpr int reopeningHour = 3;
    return !isSaturdayBefore(reopeningHour);
}

bool HeroBattleInfo::canGetRankingReward() const {
    constexpr int noon = 12;
    return !isSaturdayBefore(noon);
}

int HeroBattleInfo::getResetTime() const {
    const gametime::Ticks sinceDayStart = gametime::since(m_user.getDefaultDayTime());
    // Finds the end of the running period: 7 hours into the day gives 43,200. Once a full day has
    // passed, no period matches and the result is 0.
    for (seconds end = period; end <= days(1); end += period) {
        if (sinceDayStart < end)
            return static_cast<int>(end.count());
    }
    return 0;
}

int HeroBattleInfo::getRemainTimeToReloadBattleInfo() const {
    return getResetTime() - static_cast<int>(gametime::secondsSince(m_user.getDefaultDayTime()));
}

bool HeroBattleInfo::canResetToReloadBattleInfo() const {
    // A reload at 7 hours is stamped as 12 hours, which equals the reset time and blocks another.
    // At 12 hours the reset time moves on to 18, and reloading opens again.
    return gametime::whole<seconds>(gametime::between(m_user.getDefaultDayTime(), m_reloadStamp)) < getResetTime();
}

void HeroBattleInfo::stampPeriod() {
    m_reloadStamp = gametime::plus(m_user.getDefaultDayTime(), seconds(getResetTime()));
}
