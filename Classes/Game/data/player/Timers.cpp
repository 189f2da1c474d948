/*
 * Handles what depends on the clock: time left on stamps, the regular steps of squads, lab,
 * costume and stage jumps, and the pay for time away. Most times are not counted down but worked
 * out from a stored stamp whenever they are asked for; the battle boost is the exception and runs
 * on frame time. stampProgress and checkOffLine share the LastProgress stamp and m_progressClock,
 * the last clock reading, to tell played time from time away.
 */
#include "Game/data/DefenceForce.h"
#include "Game/data/GameTables.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/base_data.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

using gametime::secondsSince;
using gametime::whole;
using namespace std::chrono_literals;

// The result can be negative once the time is up, and procHeroCostume and procBreakThrough rely on
// that. It is not a pure query: asking for a ticket window can refill the tickets.
std::int64_t UserDataManagerBase::getRemainTime(Stamp which) {
    constexpr int returnWait = 1800;
    switch (which) {
    case Stamp::SevenDayReward:
    case Stamp::DailyQuestReset:
    case Stamp::WorldBossRankingReward:
    case Stamp::SupplyReset:
    // This is the stamp's distance from the start of the current day, in raw ticks and not in
    // seconds. It is negative when the stamp lies before that start.
    case Stamp::HeroBattleRankingReward: return gametime::between(getDefaultDayTime(), stamp(which)).count();
    case Stamp::SubwayWindowEnd: return ticketWindowLeft(which, UserStat::SubwayTickets);
    case Stamp::WorldBossWindowEnd: return ticketWindowLeft(which, UserStat::WorldBossTickets);
    case Stamp::Return: return returnWait - secondsSince(stamp(which));
    case Stamp::CostumeStart: return costumeTimeLeft();
    case Stamp::StageJumpCharge:
        return tables().baseData(table::baseData::stageJumpSeconds) - secondsSince(stamp(which));
    case Stamp::CharacterShop: return tables().m_characterShopInterval - secondsSince(stamp(which));
    case Stamp::LastProgress:
    case Stamp::RecruitAd:
    case Stamp::SubwayAd:
    case Stamp::WorldBossAd: return app::secondsPerHour - secondsSince(stamp(which));
    default: return 0;
    }
}

// Splits the day into windows of 8 hours from its start. Ten hours in, 10 / 8 = 1, so the window
// ends at hour 16. If the stored end is earlier, the tickets are filled and the stamp moves to
// hour 16, which keeps a second call in the same window from filling them again. The result is 6
// hours, or 21600 seconds.
std::int64_t UserDataManagerBase::ticketWindowLeft(Stamp windowEnd, UserStat tickets) {
    constexpr gametime::Ticks window = 8h;
    const _FILETIME dayStart = getDefaultDayTime();
    const gametime::Ticks now = gametime::since(dayStart);
    const gametime::Ticks end = (now / window + 1) * window;
    if (gametime::between(dayStart, stamp(windowEnd)) < end) {
        stamp(windowEnd) = gametime::plus(dayStart, end);
        set(tickets, fullTickets);
    }
    return whole<std::chrono::seconds>(end) - whole<std::chrono::seconds>(now);
}

std::int64_t UserDataManagerBase::costumeTimeLeft() {
    // With no costume worn, the time of StageGold is reported. An unknown costume gives 0, which
    // does not count as run out because procHeroCostume tests for less than 0.
    const CostumeInfo* worn = costume(std::max(wornCostume(), Costume::StageGold));
    if (!worn)
        return 0;
    const std::int64_t hours = get(UserStat::CostumeFromAd) == 1 ? worn->adHours : worn->boughtHours;
    return hours * app::secondsPerHour - secondsSince(stamp(Stamp::CostumeStart));
}

_FILETIME UserDataManagerBase::getDefaultDayTime() const {
    return app::FTDefaultDayTime(app::FTGetNow());
}

std::uint32_t UserDataManagerBase::getRemainUpgradeTime(const PlayerInfo& unit) const {
    // secondsSince is negative for an end that lies ahead, so -90 becomes 90 seconds left. The
    // lower bound of 0 matters because a negative number would turn into a huge one in the
    // unsigned result.
    return static_cast<std::uint32_t>(std::max<std::int64_t>(0, -secondsSince(unit.m_upgradeEnd)));
}

void UserDataManagerBase::proc() {
    procDefenceForce();
    procZombieLab();
    procHeroCostume();
    m_recruit->procRecruit();
    procBreakThrough();
}

void UserDataManagerBase::procDefenceForce() {
    bool changed = false;
    // The |= calls proc on every squad; a short-circuiting || would skip the rest after the first
    // change.
    for (const auto& squad : m_squads)
        changed |= squad->proc();
    if (changed)
        getEarnGoldDefenceForce();
    procBattleBoost();
    m_zombieLab->proc();
}

void UserDataManagerBase::procBattleBoost() {
    if (!m_battleBoost.on)
        return;
    m_battleBoost.remaining -= VXGraphics::Instance()->m_frameTime;
    if (m_battleBoost.remaining >= 0)
        return;
    // The flag is cleared before the battle and the lobby are told, so they already find the boost
    // off.
    m_battleBoost.on = false;
    neighbour::battle().setSpeed(BattleSpeed::Normal);
    neighbour::battle().resetTimeScale();
    neighbour::lobby().onBattleBoostEnded();
}

void UserDataManagerBase::procZombieLab() {
    m_zombieLab->procAutoZombieLab();
}

void UserDataManagerBase::procHeroCostume() {
    if (wornCostume() > Costume::None && getRemainTime(Stamp::CostumeStart) < 0) {
        set(UserStat::Costume, Costume::None);
        setHeroCostume();
        save();
    }
}

// Adds at most one jump per call and moves the stamp by an hour instead of to now, so spare time
// is kept. With a one-hour charge, 2.5 hours give two jumps over two calls, if the limit allows,
// and half an hour towards the next.
void UserDataManagerBase::procBreakThrough() {
    if (get(UserStat::StageJumps) < get(UserStat::StageJumpLimit) && getRemainTime(Stamp::StageJumpCharge) < 0) {
        add(UserStat::StageJumps, 1);
        // One hour whatever the table says, so the table must say one hour.
        stamp(Stamp::StageJumpCharge) = gametime::plus(stamp(Stamp::StageJumpCharge), 1h);
        save();
    }
}

// With stamp and last reading at 12:00, a clock set back to 11:30 leaves the stamp alone, and a
// call at 11:31 moves it to 12:01. Set back to 10:00 instead, the jump exceeds the hour and the
// stamp becomes 10:00.
void UserDataManagerBase::stampProgress() {
    // A clock that goes back further than this while the game runs was set ahead and has been put right.
    constexpr gametime::Ticks clockCorrection = 1h;
    const _FILETIME now = app::FTGetNow();
    const gametime::Ticks played = m_progressClock ? gametime::between(*m_progressClock, now) : gametime::Ticks{};
    m_progressClock = now;
    _FILETIME& last = stamp(Stamp::LastProgress);
    if (last <= now || played < -clockCorrection) {
        last = now;
        return;
    }
    // The clock lies behind the stamp, as it does after it was set back. Going by it would pay again for the time
    // since the stamp once it is right, so the stamp moves on only by the time played.
    if (played > gametime::Ticks{})
        last = gametime::plus(last, played);
}

void UserDataManagerBase::checkOffLine(bool advance) {
    constexpr int highestLevel = 3;
    // Time away is paid from the stamp, or not at all, and is not played time. A clock that went back meanwhile is
    // left for the next stamp to see.
    if (const _FILETIME now = app::FTGetNow(); !m_progressClock || *m_progressClock < now)
        m_progressClock = now;
    // The bonuses below come from the lab research, so nothing is worked out before it is built.
    // An earlier result in m_offline is left as it was.
    if (m_labResearch.empty() || !neighbour::battle().isNormalStage())
        return;
    // The old result is replaced even if the time away proves too short, which also sets ready
    // back to false.
    m_offline = {.awayTime = gametime::since(stamp(Stamp::LastProgress))};
    const std::int64_t minutes = whole<std::chrono::minutes>(m_offline.awayTime);
    if (minutes < offline::leastMinutes)
        return;

    m_offline.ready = true;
    // 50 hours away make level 2 and ten days make level 3. Less than a day gives 0 and logs no
    // event.
    m_offline.level =
        static_cast<int>(std::min<std::int64_t>(whole<std::chrono::days>(m_offline.awayTime), highestLevel));
    if (m_offline.level > 0)
        neighbour::online().logEvent("OFFLINE_REWARD_24", {{"LEVEL", get(UserStat::AccountLevel).str()}});

    const int stages = offline::stageCount(minutes, researchBonus(LabResearch::OfflineStages));
    const int start = std::min(currentStage(), bestStage());
    // Without advance the limit equals the starting stage. The gold is worked out from this run,
    // so the run comes first.
    m_offline.stages = offline::run(start, advance ? bestStage() : start, stages);
    m_offline.gold =
        offline::gold(m_offline.stages, researchBonus(LabResearch::OfflineGold), m_worlds->currentZone().goldFactor);
}

bool UserDataManagerBase::getPushOn(PushKind kind, float delaySeconds) const {
    constexpr int firstDayHour = 8;
    constexpr int lastDayHour = 20;
    if (delaySeconds != 0 && !m_options.nightNotification) {
        const int hour = app::wallTime(app::FTAddSec(app::FTGetNow(), static_cast<int>(delaySeconds))).hour;
        // Both bounds are included, so 20:59 still passes and 21:00 does not. A delay of 0 skips
        // the hour check altogether.
        if (hour < firstDayHour || hour > lastDayHour)
            return false;
    }
    return m_options.pushNotification &&
           (kind == PushKind::Any || (kind == PushKind::AtNight && m_options.nightNotification));
}
