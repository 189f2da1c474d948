/*
 * Encodes and restores the save files of units, defence squads and research levels. Each encoder
 * starts with its format version, and the matching loader reads the fields back in the order in
 * which they were written. Counts and levels are limited on the way in, and derived stats are
 * recalculated once their inputs are set. Changing the order or width of a field therefore means
 * changing both sides and the version.
 */
#include "Game/data/DefenceForce.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/save/SaveFile.h"
#include "Game/data/units/PlayerInfo.h"
#include "engine/core/Containers.h"

#include <algorithm>

namespace {

// The first version of the unit file that has each field.
namespace since {
constexpr std::uint8_t skillLevels = 1;
constexpr std::uint8_t bookMarks = 3;
constexpr std::uint8_t linkedUnit = 4;
constexpr std::uint8_t linkedGrade = 5;
} // namespace since

// Must name the newest constant above, because readArmyFields decides by the file's version which
// fields to expect.
constexpr std::uint8_t unitVersion = since::linkedGrade;
constexpr std::uint8_t squadVersion = 1;
constexpr std::uint8_t researchVersion = 1;

constexpr int intSize = sizeof(std::int32_t);
// Id and level, 8 bytes: all that a base stores, and only the start of an army unit's record.
constexpr int baseRecordSize = 2 * intSize;
// The open flag and the time stamp, 4 + 8 = 12 bytes.
constexpr int squadRecordSize = intSize + sizeof(std::uint64_t);

// Keeps a damaged number clear of the end of the int range, where the next purchase would wrap it.
int readCount(SaveReader& file, int least) {
    // With a least value of 0, a stored -5 becomes 0 and 2,000,000,000 becomes 1,000,000,000.
    constexpr int most = 1'000'000'000;
    return std::clamp(file.readSint32(), least, most);
}

// The order here is the file format. Records carry no length, so readArmyFields must consume
// exactly these fields, or the next unit would be read from the wrong place.
void writeArmyFields(SaveWriter& file, const PlayerInfo& unit) {
    file.writeSint32(unit.getInt(UnitStat::Enchant));
    for (int grade = 0; grade < gradeCount; ++grade)
        file.writeSint32(unit.getInt(UnitStat::Copies + grade));
    for (const SkillInfo& skill : unit.m_skill)
        file.writeUint8(static_cast<std::uint8_t>(skill.level()));
    for (const UnitStat slot :
         {UnitStat::EverObtained, UnitStat::SeenInBook, UnitStat::LinkedId, UnitStat::LinkedGrade})
        file.writeSint32(unit.getInt(slot));
}

// Fields newer than the file are skipped and keep the unit's present values. A version 3 file, for
// example, has the book marks but neither link field.
void readArmyFields(SaveReader& file, PlayerInfo& unit) {
    unit.set(UnitStat::Enchant, readCount(file, 0));
    bool hasCopy = false;
    for (int grade = 0; grade < gradeCount; ++grade) {
        unit.set(UnitStat::Copies + grade, readCount(file, 0));
        hasCopy |= unit.get(UnitStat::Copies + grade) > 0;
    }
    if (file.version() >= since::skillLevels) {
        for (SkillInfo& skill : unit.m_skill)
            skill.set(SkillStat::Level, file.readUint8());
    }
    if (file.version() >= since::bookMarks) {
        unit.set(UnitStat::EverObtained, file.readSint32());
        unit.set(UnitStat::SeenInBook, file.readSint32());
    }
    if (file.version() >= since::linkedUnit)
        unit.set(UnitStat::LinkedId, file.readSint32());
    if (file.version() >= since::linkedGrade)
        unit.set(UnitStat::LinkedGrade, file.readSint32());
    // A unit with copies must have been obtained, whatever the file says or is too old to say.
    // This has to follow the read of EverObtained, which would overwrite it.
    if (hasCopy)
        unit.set(UnitStat::EverObtained, 1);
}

void writeLevels(SaveWriter& file, const std::vector<LabInfo>& researches) {
    file.writeSint32(static_cast<int>(researches.size()));
    for (const LabInfo& research : researches)
        file.writeSint32(research.level());
}

void restoreLevel(LabInfo& research, int level) {
    // With a maximum of 10, a stored 12 becomes 10 and a stored -3 becomes 0.
    research.set(ResearchStat::Level, std::max(0, std::min(level, research.getInt(ResearchStat::MaxLevel))));
    research.calBaseStat();
}

void readLevels(SaveReader& file, std::vector<LabInfo>& researches) {
    const int count = file.readSint32();
    // The size test stops a damaged count from running past the end of the file.
    for (int index = 0; index < count && file.expect(intSize); ++index) {
        // Read even when no research has this index, so that the list after this one starts at the
        // right byte. Levels are matched by position alone, which is why the order of the
        // researches must stay the same between versions.
        const int level = file.readSint32();
        if (LabInfo* research = elementAt(researches, index))
            restoreLevel(*research, level);
    }
}

} // namespace

bool UserDataManagerBase::saveUnitData() {
    return saveFile(getSaveFileName(SAVE_FILE_UNIT_INFO_NAME), encodeUnits());
}

bool UserDataManagerBase::loadUnitData() {
    return loadFile(getSaveFileName(SAVE_FILE_UNIT_INFO_NAME), [this](SaveReader& file) {
        const int count = file.readSint32();
        for (int record = 0; record < count && file.expect(baseRecordSize); ++record)
            decodeUnit(file);
        // Waits until all records are read, because a chain of links may pass through units that
        // come later in the file.
        clearBadUnitLinks();
    });
}

SaveWriter UserDataManagerBase::encodeUnits() const {
    SaveWriter file(unitVersion);
    file.writeSint32(static_cast<int>(m_units.size()));
    for (const auto& unit : m_units) {
        file.writeSint32(unit->id());
        file.writeSint32(unit->level());
        if (unit->kind() == DataKind::Army)
            writeArmyFields(file, *unit);
    }
    return file;
}

void UserDataManagerBase::decodeUnit(SaveReader& file) {
    const int id = file.readSint32();
    const int level = readCount(file, 1);
    PlayerInfo* unit = findUnit(id);
    if (!unit) {
        // The record of an unknown id still has to be consumed. With no unit to ask for its kind,
        // the id decides: below firstId::base it has army fields, which go into a throwaway unit.
        PlayerInfo discarded;
        if (id < firstId::base)
            readArmyFields(file, discarded);
        return;
    }

    unit->set(UnitStat::Level, level);
    if (unit->kind() == DataKind::Army)
        readArmyFields(file, *unit);
    unit->calBaseStat();
    // A snorter research is stored only as the level of its zombie.
    for (LabInfo& research : m_snorterResearch) {
        // The research with Id 3 belongs to the unit firstLabZombie + 3. A zombie of level 5
        // restores it to level 4, since zombies start at 1 and researches at 0.
        if (research.getInt(ResearchStat::Id) + army::firstLabZombie == id)
            restoreLevel(research, level - 1);
    }
}

void UserDataManagerBase::clearBadUnitLinks() {
    const auto linkOf = [this](const PlayerInfo& unit) { return findUnit(unit.getInt(UnitStat::LinkedId)); };
    for (const auto& unit : m_units) {
        if (unit->getInt(UnitStat::LinkedId) <= 0)
            continue;
        // Follows the links until they end. Without a cycle, n units run out within n steps; the
        // loop allows n + 1, so a unit still in hand proves a cycle.
        const PlayerInfo* end = unit.get();
        for (std::size_t steps = 0; end && steps <= m_units.size(); ++steps)
            end = linkOf(*end);
        // Files from before the grade was stored leave it at "current".
        const int grade = unit->getInt(UnitStat::LinkedGrade);
        const bool isCyclic = end != nullptr;
        if (isCyclic || !linkOf(*unit) || grade < PlayerInfo::current || grade >= gradeCount) {
            // Takes effect for the units checked after this one. If A and B link to each other,
            // clearing A breaks the cycle and B keeps its link.
            unit->set(UnitStat::LinkedId, noId);
            unit->set(UnitStat::LinkedGrade, noId);
        }
    }
}

bool UserDataManagerBase::saveDefenceForce() {
    return saveFile(getSaveFileName(SAVE_FILE_DEFENCE_FORCE_NAME), encodeSquads());
}

SaveWriter UserDataManagerBase::encodeSquads() const {
    SaveWriter file(squadVersion);
    for (const auto& squad : m_squads) {
        // The file cannot tell of a construction, and one that is paid for must not be lost.
        file.writeSint32(squad->isOpen() || squad->m_building);
        file.writeStamp(squad->m_openTime);
    }
    return file;
}

bool UserDataManagerBase::loadDefenceForce() {
    return loadFile(getSaveFileName(SAVE_FILE_DEFENCE_FORCE_NAME), [this](SaveReader& file) {
        // The file has no count: squads are matched by position, and those beyond its end keep
        // their state.
        for (const auto& squad : m_squads) {
            if (file.remaining() < squadRecordSize)
                break;
            // A squad saved during construction was written as 1, so it comes back open.
            squad->set(SquadStat::Open, file.readSint32() == 1 ? 1 : 0);
            squad->m_openTime = file.readStamp();
            squad->getCanEarnGold();
            if (squad->isOpen())
                squad->resumeGoldCountdown();
        }
        getEarnGoldDefenceForce();
    });
}

bool UserDataManagerBase::saveLabData() {
    return saveFile(getSaveFileName(SAVE_FILE_LAB_INFO_NAME), encodeResearch());
}

SaveWriter UserDataManagerBase::encodeResearch() const {
    SaveWriter file(researchVersion);
    // Two lists back to back, each with its own count. loadLabData must read them in the same
    // order.
    writeLevels(file, m_labResearch);
    writeLevels(file, m_battleResearch);
    return file;
}

bool UserDataManagerBase::loadLabData() {
    return loadFile(getSaveFileName(SAVE_FILE_LAB_INFO_NAME), [this](SaveReader& file) {
        readLevels(file, m_labResearch);
        readLevels(file, m_battleResearch);
        // Loading starts the capture countdown again from a full interval.
        m_zombieLab->m_captureTimer.countdown = m_zombieLab->m_captureTimer.interval;
        m_zombieLab->setAllAuto(m_zombieLab->m_fullAutoRemaining != 0);
        // Comes after both lists, so that stats which depend on research use the loaded levels.
        for (const auto& unit : m_units)
            unit->calBaseStat();
    });
}
