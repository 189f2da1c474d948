#include "Game/data/decks/HeroBattleInfo.h"

#include "Game/data/UserDataManagerBase.h"
#include "engine/platform/VX.h"

namespace {

bool isSaturdayBefore(int hour) {
    constexpr int serverZoneHours = 9;
    constexpr int saturday = 6;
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
    return gametime::between(dayStart, m_reloadStamp) < (gametime::since(dayStart) / period + 1) * period;
}
