/*
 * Advances the lab by one frame through two entry points. proc() handles captures, the shake, the
 * chest, pending merges and fever; procAutoZombieLab() moves the zombies and runs automatic
 * placing and merging, the full auto clock and the door. Three timers drive capture, placing and
 * merging, and their intervals come from the stats or, under full auto, from the base table.
 */
#include "Game/data/GameTables.h"
#include "Game/data/GameTime.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "content/tables/base_data.h"
#include "runtime/MemberOf.h"

#include <algorithm>

namespace {

// How much of the way that is left a move covers in a second.
constexpr float fastRate = 10;
constexpr float normalRate = 4;
constexpr float slowRate = 1;

// Zombies that are ready to summon line up at the back of the floor.
constexpr float summonRowDepth = 360;
constexpr float summonWalkSeconds = 1.5f;

// A timer of the lab, the slot that research gives its interval in, and its interval under full auto.
struct TimerRule {
    // Names a member rather than an object, so that one constant table can serve the timers of any
    // lab.
    rt::MemberOf<ZombieLabInfo, ZombieLabInfo::Timer> timer;
    LabStat interval;
    int fullAutoColumn;

    float fullAutoSeconds() const { return static_cast<float>(tables().baseData(fullAutoColumn)); }
};

constexpr TimerRule timerRules[] = {
    {&ZombieLabInfo::m_captureTimer, LabStat::CaptureInterval, table::baseData::fullAutoCaptureSeconds},
    {&ZombieLabInfo::m_placeTimer, LabStat::PlaceInterval, table::baseData::fullAutoPlaceSeconds},
    {&ZombieLabInfo::m_mergeTimer, LabStat::MergeInterval, table::baseData::fullAutoMergeSeconds},
};

} // namespace

// Fires at most once a call and drops the overshoot: with 0.1 left and a frame of 0.25 the
// countdown falls to -0.15 and restarts at the full interval.
bool ZombieLabInfo::Timer::tick(float frameTime) {
    countdown -= frameTime;
    if (countdown >= 0)
        return false;
    countdown = interval;
    return true;
}

void ZombieLabInfo::proc() {
    procCapture();
    if (m_shaking && (m_shakeTimer -= frameTime()) < 0)
        m_shaking = false;
    procChest();
    procAutoMergeZombies();
    procFever();
}

void ZombieLabInfo::procAutoZombieLab() {
    // By index, since lining up may sort the floor.
    for (std::size_t index = 0; index < m_floor.size(); ++index)
        procZombie(*m_floor[index]);
    // In a tutorial zombies still move, but automation, the full auto clock and the door stand
    // still.
    if (inTutorial())
        return;
    procAutomation();
    procFullAutoTime();
    procDoor();
}

void ZombieLabInfo::procCapture() {
    // At the maximum the timer is not ticked, so it resumes from where it stopped once there is
    // room.
    if (!isMaxCapture() && m_captureTimer.tick(frameTime())) {
        m_captured.raise(0);
        add(LabStat::Stored, 1);
    }
}

void ZombieLabInfo::procZombie(Zombie& zombie) {
    using enum Zombie::State;
    switch (zombie.m_state) {
    case FastMove:
    case SlowMove:
        if (zombie.ease(zombie.m_state == FastMove ? fastRate : slowRate))
            zombie.stand();
        break;
    case Move:
        if (zombie.ease(normalRate)) {
            // Easing leaves a remainder, so a Move is set exactly on its target. The other two
            // stop where they are: a slow walk of 1.5 s at rate 1 still has about 22% of its way
            // left.
            zombie.m_pos = zombie.m_target;
            zombie.stand();
        }
        break;
    case Appearing:
    case Merged:
        // While the lab is shown, the screen ends these two when their animations do.
        if (!neighbour::lobby().isZombieLabShown())
            finishUnseen(zombie);
        break;
    default: break;
    }
}

void ZombieLabInfo::finishUnseen(Zombie& zombie) {
    // A merged zombie that is ready to summon walks straight to the back row, keeping its x; the
    // rest stand where they are.
    if (zombie.m_state == Zombie::State::Merged && zombie.level() >= summonLevel)
        zombie.startMove(Zombie::State::Move, {zombie.m_target.x, floorLine(summonRowDepth)}, summonWalkSeconds);
    else
        zombie.stand();
    neighbour::labFloor().doArrageZombies();
}

void ZombieLabInfo::procAutomation() {
    const auto isAutomatic = [this](LabResearch research) {
        return m_fullAuto || LabInfo::isUnlocked(m_user.research(research));
    };
    if (isAutomatic(LabResearch::AutoPlace) && m_placeTimer.tick(frameTime())) {
        doAddZombie(neighbour::labFloor().getPos(true));
        m_autoPlaced.raise();
    }
    // The timer restarts even if no pair is found, so the next search comes a full interval later.
    if (isAutomatic(LabResearch::AutoMerge) && m_mergeTimer.tick(frameTime()) && checkCanAutoMergeZombie()) {
        m_autoMergeStarted = true;
        m_autoMerged.raise();
    }
}

void ZombieLabInfo::procFullAutoTime() {
    if (!m_fullAuto)
        return;
    // Time that ran out in an earlier frame is noticed here, and the zero is saved together with
    // the switch-off.
    if (m_fullAutoRemaining == 0) {
        setAllAuto(false);
        save();
        return;
    }
    m_fullAutoFraction += frameTime() * gametime::millisecondsPerSecond;
    const auto milliseconds = static_cast<std::uint64_t>(m_fullAutoFraction);
    // Carries the part below a millisecond: frames of 16.7 ms count 16, then 17 from 17.4. Without
    // it the clock would run slow.
    m_fullAutoFraction -= static_cast<float>(milliseconds);
    // The remainder is unsigned, so the minimum keeps it from wrapping: 5 left and 16 passed gives
    // 0.
    m_fullAutoRemaining -= std::min(milliseconds, m_fullAutoRemaining);
}

float ZombieLabInfo::intervalSeconds(LabStat interval) const {
    return static_cast<float>(getInt(interval)) / gametime::millisecondsPerSecond;
}

void ZombieLabInfo::setAllAuto(bool on) {
    // Setting the same value again returns early, so that it does not restart the running
    // countdowns.
    if (std::exchange(m_fullAuto, on) == on)
        return;
    for (const TimerRule& rule : timerRules)
        (this->*rule.timer).restart(on ? rule.fullAutoSeconds() : intervalSeconds(rule.interval));
}

// A slot that belongs to no timer is ignored. Without restart the running countdown is kept, and
// the new interval applies from the next firing.
void ZombieLabInfo::refreshTimer(LabStat interval, bool restart) {
    const TimerRule* rule = std::ranges::find(timerRules, interval, &TimerRule::interval);
    if (rule == std::end(timerRules))
        return;
    Timer& timer = this->*rule->timer;
    timer.interval = m_fullAuto ? rule->fullAutoSeconds() : intervalSeconds(interval);
    if (restart)
        timer.countdown = timer.interval;
}

void ZombieLabInfo::setAutoZombieLab(bool on) {
    m_autoPlaceOn = m_autoMergeOn = on;
    m_autoMergeStarted = false;
}
