/*
 * Owns the zombies on the lab floor: it creates, sorts, destroys, saves and loads them. A new
 * zombie passes from addZombie(), which decides on a twin or a bonus level, through createZombie()
 * to putOnFloor(). The floor is sorted by y and holds the owning pointers, so sorting changes
 * indexes but leaves plain pointers to zombies valid. The door queue holds such plain pointers and
 * has to be cleaned before a zombie goes.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/save/SaveFile.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

namespace {

constexpr std::uint8_t fileVersion = 1;
// Level, x and y at 4 bytes each make 12; this must match what encode() writes per zombie.
constexpr int zombieRecordSize = 3 * sizeof(std::int32_t);
constexpr int firstAppearRow = 15;
constexpr float shakeSeconds = 1;

int coinFlip() {
    return VXRandomUtility::getRandomIntValue(0, 1);
}

} // namespace

void ZombieLabInfo::Mark::raise(int loopLimit) {
    on = true;
    ticker.reset(loopLimit);
}

float ZombieLabInfo::frameTime() {
    return VXGraphics::Instance()->m_frameTime;
}

bool ZombieLabInfo::inTutorial() {
    return VXGraphics::Instance()->m_tutorialFocus.on;
}

bool ZombieLabInfo::inTutorialAt(firstTutorial::Row row) {
    return inTutorial() && neighbour::battle().tutorial().step == row;
}

// Turns a depth into a screen height above the bottom panel: with a panel of 100 and scale 2,
// depth 280 lies at 100 + 560 = 660.
float ZombieLabInfo::floorLine(float depth) {
    const VXGraphics* g = VXGraphics::Instance();
    return g->m_bottomPanelHeight + depth * g->m_scale;
}

ZombieLabInfo::ZombieLabInfo(UserDataManagerBase& user) : Stat(LabStat::Count), m_user(user) {}

void ZombieLabInfo::init() {
    // Pending merges and the door queue refer to zombies, so both are emptied before the floor
    // destroys them.
    resetAutoMergeZombies();
    m_doorQueue.clear();
    m_floor.clear();
    set(LabStat::Stored, 0);
    m_fullAuto = false;
    m_fullAutoRemaining = 0;
    m_fever = {};
    m_door = {};
    m_shaking = false;
    for (Mark* mark : {&m_captured, &m_placed, &m_autoMerged, &m_autoPlaced}) {
        mark->on = false;
        mark->ticker.reset(VXTicker::once);
    }
    m_captureTimer.restart(intervalSeconds(LabStat::CaptureInterval));
    initChest();
}

// Only level 0 can bring a twin or a bonus; a higher level is placed as asked. Of twins the first
// is returned, and both are on the floor.
ZombieLabInfo::Zombie* ZombieLabInfo::addZombie(rt::Vec2 point, int level) {
    bool twin = false;
    bool bonus = false;
    if (level == 0 && inTutorialAt(firstTutorial::fever)) {
        bonus = true;
    } else if (level == 0) {
        twin = snorterSucceeds(0);
        // A twin rules out the bonus, so an arrival yields either two zombies of level 0 or one of
        // level 1.
        bonus = LabInfo::isUnlocked(m_user.research(LabResearch::BonusArrival)) &&
                rollChance(getInt(LabStat::BonusArrivalChance)) && !twin;
    }

    Zombie* zombie = createZombie(point, bonus ? 1 : level, bonus);
    zombie->m_mirrored = coinFlip() == 1;
    if (twin) {
        Zombie* sibling = createZombie(point, level, bonus);
        sibling->m_mirrored = !zombie->m_mirrored;
        neighbour::labFloor().addMergeInfoEffect(MergeLabel::Twin, *zombie);
        neighbour::labFloor().addMergeInfoEffect(MergeLabel::Twin, *sibling);
    }
    arragePos();
    return zombie;
}

bool ZombieLabInfo::snorterSucceeds(int level) const {
    const LabInfo* research = m_user.snorterResearch(level);
    return LabInfo::isUnlocked(research) && rollChance(research->effect());
}

ZombieLabInfo::Zombie& ZombieLabInfo::putOnFloor(rt::Vec2 point, int level) {
    Zombie& zombie = *m_floor.emplace_back(std::make_unique<Zombie>());
    // The level has to be set before init(), which reads the table row by it.
    zombie.set(LabZombieStat::Level, level);
    zombie.m_pos = zombie.m_target = point;
    zombie.init();
    return zombie;
}

ZombieLabInfo::Zombie* ZombieLabInfo::createZombie(rt::Vec2 point, int level, bool bonus) {
    Zombie& zombie = putOnFloor(point, level);
    zombie.m_bonus = bonus;
    // Must follow putOnFloor(), whose init() leaves the zombie standing. Loaded zombies skip this
    // step and so stand at once without appearing.
    zombie.m_state = Zombie::State::Appearing;
    zombie.m_appearRow = firstAppearRow + coinFlip();
    return &zombie;
}

void ZombieLabInfo::destroyZombie(Zombie* zombie) {
    // Leaves the queue first, since the next line frees the zombie and any plain pointer to it
    // becomes invalid.
    std::erase(m_doorQueue, zombie);
    std::erase_if(m_floor, [&](const auto& other) { return other.get() == zombie; });
}

// Returns null when the floor takes no more or nothing is stored. A twin arrival still costs one
// stored zombie.
ZombieLabInfo::Zombie* ZombieLabInfo::doAddZombie(rt::Vec2 point) {
    if (!canAddZombie() || stored() <= 0)
        return nullptr;
    markPlaced();
    Zombie* zombie = addZombie(point, 0);
    add(LabStat::Stored, -1);
    m_user.updateMainQuest(eAchieveType::Place, 1);
    m_user.updateDailyQuest(eDailyQuestType::Place, 1);
    save();
    joinBattle(zombie);
    return zombie;
}

ZombieLabInfo::Zombie* ZombieLabInfo::doAddZombieTest(rt::Vec2 point, int level) {
    Zombie* zombie = addZombie(point, level);
    save();
    return zombie;
}

void ZombieLabInfo::markPlaced() {
    m_shaking = true;
    m_shakeTimer = shakeSeconds;
    m_placed.raise();
}

bool ZombieLabInfo::labUnitsFight() const {
    return m_user.m_options.joinLabUnits && neighbour::battle().isPlaying() && neighbour::battle().isNormalStage();
}

void ZombieLabInfo::joinBattle(Zombie* zombie) {
    if (labUnitsFight() && zombie->findPlayerInfo())
        neighbour::battle().addLabUnit(*zombie);
}

// Called many times a frame on a floor that is nearly in order, and unlike a library's stable sort allocates nothing.
void ZombieLabInfo::arragePos() {
    for (std::size_t sorted = 1; sorted < m_floor.size(); ++sorted) {
        // Insertion sort by rising y: 30, 10, 20 becomes 10, 30, 20 and then 10, 20, 30. The
        // strict comparison keeps zombies of equal y in their order, so they do not swap places
        // from frame to frame.
        for (std::size_t at = sorted; at > 0 && m_floor[at - 1]->m_pos.y > m_floor[at]->m_pos.y; --at)
            std::swap(m_floor[at - 1], m_floor[at]);
    }
}

void ZombieLabInfo::checkAni() {
    for (const auto& zombie : m_floor)
        zombie->findAnimation();
}

bool ZombieLabInfo::save() {
    return m_user.saveFile(m_user.getSaveFileName(SAVE_FILE_NAME), encode());
}

bool ZombieLabInfo::load() {
    return m_user.loadFile(m_user.getSaveFileName(SAVE_FILE_NAME), [this](SaveReader& file) { decode(file); });
}

// The order of the fields is the file format and must match decode(). States are not written, so a
// zombie saved in mid-move comes back standing where it was, with its coordinates cut to whole
// numbers (120.9 becomes 120).
SaveWriter ZombieLabInfo::encode() const {
    SaveWriter file(fileVersion);
    file.writeSint32(stored());
    file.writeUint64(m_fullAutoRemaining);
    file.writeSint32(static_cast<int>(m_floor.size()));
    for (const auto& zombie : m_floor) {
        file.writeSint32(zombie->level());
        file.writeSint32(static_cast<int>(zombie->m_pos.x));
        file.writeSint32(static_cast<int>(zombie->m_pos.y));
    }
    return file;
}

// Adds to the floor without clearing it.
void ZombieLabInfo::decode(SaveReader& file) {
    const auto readCoordinate = [&] {
        constexpr int farOffScreen = 10'000;
        return static_cast<float>(std::clamp(file.readSint32(), -farOffScreen, farOffScreen));
    };
    set(LabStat::Stored, std::max(file.readSint32(), 0));
    m_fullAutoRemaining = file.readUint64();
    const int count = file.readSint32();
    // A count larger than the data ends the loop as soon as expect() refuses another record.
    for (int record = 0; record < count && file.expect(zombieRecordSize); ++record) {
        const int level = file.readSint32();
        // Braces evaluate from left to right, so x is read before y; with a plain function call
        // that order would not be guaranteed.
        const rt::Vec2 point{readCoordinate(), readCoordinate()};
        // Tested after all three fields are read, so a level without a row is skipped and the next
        // record still starts in the right place.
        if (Zombie::rowOfLevel(level))
            putOnFloor(point, level);
    }
}
