/*
 * Counts toward a fever and runs it: for a limited time zombies arrive without using up the stored
 * ones, and pairs are merged automatically. Tutorials do not add to the count but can run a fever,
 * at a quicker pace.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "content/tables/base_data.h"

namespace {

constexpr float feverSeconds = 15;
constexpr int feverSpawns = 10;

struct Pace {
    float spawnSeconds;
    float mergeSeconds;
    int mergesAtOnce;
};

constexpr Pace playPace{0.5f, 0.5f, 2};
constexpr Pace tutorialPace{0.2f, 0.1f, 10};

} // namespace

void ZombieLabInfo::addFeverCount() {
    if (inTutorial())
        return;
    m_user.add(UserStat::FeverCount, 1);
    if (m_user.get(UserStat::FeverCount) >= tables().baseData(table::baseData::feverCount)) {
        m_user.set(UserStat::FeverCount, 0);
        startFever(feverSeconds, feverSpawns);
    }
}

void ZombieLabInfo::startFever(float seconds, int spawns) {
    // Replaces the whole struct, so the spawn and merge timers of an earlier fever go back to
    // their defaults too.
    m_fever = {.on = true, .remaining = seconds, .spawnsLeft = spawns};
}

void ZombieLabInfo::procFever() {
    if (!m_fever.on)
        return;
    // Spawns still left when the time runs out are dropped. At the play pace ten spawns need about
    // 5 of the 15 seconds.
    if ((m_fever.remaining -= frameTime()) <= 0) {
        m_fever.on = false;
        m_shaking = false;
        neighbour::labFloor().initFeverGauge();
        return;
    }

    const Pace& pace = inTutorial() ? tutorialPace : playPace;
    if (m_fever.spawnsLeft > 0 && (m_fever.spawnTimer -= frameTime()) < 0) {
        m_fever.spawnTimer = pace.spawnSeconds;
        --m_fever.spawnsLeft;
        markPlaced();
        joinBattle(addZombie(neighbour::labFloor().getPos(false), 0));
        save();
    }
    if ((m_fever.mergeTick -= frameTime()) < 0) {
        m_fever.mergeTick = pace.mergeSeconds;
        // Each success has already set a pair walking, which keeps those two from being chosen by
        // the next call.
        for (int started = 0; started < pace.mergesAtOnce && checkCanAutoMergeZombie();)
            ++started;
    }
}
