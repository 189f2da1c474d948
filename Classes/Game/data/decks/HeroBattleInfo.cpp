/*
 * Decides what the hero battle allows at the current hour, and records whose unit has fallen in
 * the running bout.
 */
#include "Game/data/decks/HeroBattleInfo.h"

#include "Game/data/UserDataManagerBase.h"
#include "engine/platform/VX.h"

namespace {

bool isSaturdayBefore(int hour) {
    constexpr int serverZoneHours = 9;
    constexpr int saturday = 6;
    // Shifts the local clock to UTC+9: a device at UTC-5 adds 14 hours.
    const app::TimeInfo now =
        app::wallTime(app::FTAddHour(app::FTGetNow(), serverZoneHours - static_cast<int>(VX::getGMTOffset())));
    return now.dayOfWeek == saturday && now.hour < hour;
}

} // namespace

bool HeroBattleInfo::canBattle() const {
    constexpr int reopeningHour = 3;
    return !isSaturdayBefore(reopeningHour);
}

bool HeroBattleInfo::canGetRankingReward() const {
    constexpr int noon = 12;
    return !isSaturdayBefore(noon);
}

bool HeroBattleInfo::canResetToReloadBattleInfo() const {
    constexpr gametime::Ticks period = std::chrono::hours(6);
    const _FILETIME dayStart = m_user.getDefaultDayTime();
    // Seven hours into the day the current period ends at 12 h, so a stamp of 6 h passes and one
    // of 12 h does not.
    return gametime::between(dayStart, m_reloadStamp) < (gametime::since(dayStart) / period + 1) * period;
}

void HeroBattleInfo::markDown(const Player* unit) {
    for (std::size_t place = 0; m_currentEnemy && place < m_battlePlayers.size(); ++place) {
        auto& down = place < EnemyInfo::deckSize ? m_currentEnemy->m_myDown : m_currentEnemy->m_enemyDown;
        // Place 4 is the opponent's second unit, m_enemyDown[1].
        if (m_battlePlayers[place] == unit)
            down[place % EnemyInfo::deckSize] = true;
    }
}
