/*
 * Converts deck units between live PlayerInfo objects, the packed number and digit text used on
 * the leaderboard, and the save file. Units read from a save or for another player's deck pass
 * through setUnit, which bounds their values, then equip, which fills in what follows from the id;
 * skill levels and base stats come after that. The save's read and write functions mirror each
 * other field by field, so a change to one needs the same change in the other.
 */
#include "Game/data/decks/HeroBattleInfo.h"

#include "Game/data/GameTables.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/save/SaveFile.h"
#include "content/tables/unit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr std::uint8_t fileVersion = 1;

struct BitField {
    int shift = 0;
    int width = 0;

    // A width of 4 gives 15, and a width of 18 gives 262,143.
    constexpr int mask() const { return (1 << width) - 1; }
    // Bits beyond the width are cut off, so an oversized value wraps within its own field instead
    // of spilling into the next.
    constexpr std::uint64_t pack(int value) const { return static_cast<std::uint64_t>(value & mask()) << shift; }
    // All ones is never sent.
    constexpr std::uint64_t packCapped(int value) const { return pack(std::clamp(value, 0, mask() - 1)); }
    // The shift binds tighter than the mask, so the field is moved down first and then cut to its
    // width.
    constexpr int unpack(std::uint64_t code) const { return static_cast<int>(code >> shift & mask()); }
};

constexpr BitField unitField{0, 6};
constexpr BitField levelField{6, 18};
constexpr BitField enchantField{24, 16};
constexpr BitField gradeField{40, 4};

constexpr int noUnit = 0;

// An army unit's two active and two passive skills.
constexpr std::array deckSkills{0, 1, PlayerInfo::firstPassiveSkill, PlayerInfo::firstPassiveSkill + 1};
constexpr std::size_t digitsPerSkill = 2;
constexpr int maxSkillLevel = 99;

// Makes values from a save or the service fit: an id outside the deck range or unknown to the
// tables becomes an empty place, a real unit has at least level 1, and a grade out of range
// becomes 0.
void setUnit(PlayerInfo& unit, int id, int level, int enchant, int grade) {
    const bool isDeckUnit =
        id >= HeroBattleInfo::firstDeckUnit && id <= HeroBattleInfo::lastDeckUnit && tables().has(id);
    unit.set(UnitStat::Id, isDeckUnit ? id : noUnit);
    unit.set(UnitStat::Level, std::clamp(level, isDeckUnit ? 1 : 0, levelField.mask()));
    unit.set(UnitStat::Enchant, std::clamp(enchant, 0, enchantField.mask()));
    unit.setGrade(grade >= 0 && grade < gradeCount ? grade : 0);
}

// False for an empty place.
bool equip(PlayerInfo& unit) {
    // Set for an empty place too; only the stars and skills depend on a real id.
    unit.setKind(DataKind::Army);
    if (unit.id() == noUnit)
        return false;
    unit.set(UnitStat::Stars, tables().getData(unit.id(), table::unit::stars));
    unit.initSkill();
    return true;
}

void setSkillLevel(SkillInfo& skill, int level) {
    skill.set(SkillStat::Level, std::clamp(level, 0, maxSkillLevel));
    if (skill.id() > 0)
        skill.calBaseStat();
}

void writeEnemy(SaveWriter& file, const EnemyInfo& enemy) {
    file.writeStringJ(enemy.m_userId);
    file.writeStringJ(enemy.m_name);
    // The flags are widened with int{} so that the list has a single element type.
    for (const int value : {enemy.m_rank, enemy.m_points, int{enemy.m_fought}, int{enemy.m_won}, enemy.m_country})
        file.writeSint32(value);
    for (int place = 0; place < EnemyInfo::deckSize; ++place) {
        const PlayerInfo& unit = enemy.m_deck[place];
        for (const int value : {unit.id(), unit.level(), unit.getInt(UnitStat::Enchant), unit.grade()})
            file.writeSint32(value);
        for (const int skill : deckSkills)
            file.writeSint32(unit.m_skill[skill].level());
        file.writeSint32(enemy.m_enemyDown[place]);
        file.writeSint32(enemy.m_myDown[place]);
    }
}

void readUnit(SaveReader& file, PlayerInfo& unit) {
    // Read one by one into locals, because C++ does not fix the order in which call arguments are
    // evaluated. Only the last read can stand inside the call.
    const int id = file.readSint32();
    const int level = file.readSint32();
    const int enchant = file.readSint32();
    setUnit(unit, id, level, enchant, file.readSint32());
    const bool exists = equip(unit);
    // The file holds four skill levels for an empty place as well, so they are read regardless;
    // skipping them would shift everything that follows.
    for (const int skill : deckSkills)
        setSkillLevel(unit.m_skill[skill], file.readSint32());
    if (exists)
        unit.calBaseStat();
}

void readEnemy(SaveReader& file, EnemyInfo& enemy) {
    enemy.m_userId = file.readStringJ();
    enemy.m_name = file.readStringJ();
    enemy.m_rank = file.readSint32();
    enemy.m_points = file.readSint32();
    enemy.m_fought = file.readSint32() != 0;
    enemy.m_won = file.readSint32() != 0;
    // Version 0 holds no country, and reading one there would swallow the first unit's id.
    if (file.version() != 0)
        enemy.m_country = file.readSint32();
    for (int place = 0; place < EnemyInfo::deckSize; ++place) {
        readUnit(file, enemy.m_deck[place]);
        enemy.m_enemyDown[place] = file.readSint32() != 0;
        enemy.m_myDown[place] = file.readSint32() != 0;
    }
}

} // namespace

std::uint64_t HeroBattleInfo::getNetDeckPlayerBaseInfo(int slot) {
    const PlayerInfo* unit = getSlot(slot);
    return unit ? packUnit(unit->id(), unit->level(), unit->getInt(UnitStat::Enchant), unit->grade()) : 0;
}

std::uint64_t HeroBattleInfo::packUnit(int id, int level, int enchant, int grade) {
    // The unit field counts from the id before the first.
    return unitField.pack(id - firstDeckUnit + 1) | levelField.packCapped(level) | enchantField.packCapped(enchant) |
           gradeField.pack(grade);
}

// Accepts a code only if nothing is set above bit 43 and neither capped field is all ones, a value
// packUnit cannot produce. The unit and grade are not checked here; setUnit bounds them when the
// code is unpacked.
bool HeroBattleInfo::isUnitCode(std::uint64_t code) {
    constexpr int usedBits = gradeField.shift + gradeField.width;
    return code >> usedBits == 0 && levelField.unpack(code) < levelField.mask() &&
           enchantField.unpack(code) < enchantField.mask();
}

bool HeroBattleInfo::isSkillText(std::string_view levels) {
    // Four skills at two digits each make eight characters.
    return levels.size() == deckSkills.size() * digitsPerSkill &&
           std::ranges::all_of(levels, [](char digit) { return std::isdigit(static_cast<unsigned char>(digit)); });
}

std::string HeroBattleInfo::getNetDeckPlayerSkillInfo(int slot) {
    const PlayerInfo* unit = getSlot(slot);
    std::string levels;
    // Levels 5, 12, 3 and 120 give "05120399". The clamp holds each level to two digits, so that
    // the reader can cut the text at fixed places.
    for (const int skill : deckSkills)
        levels += fmt::format("{:02}", unit ? std::clamp(unit->m_skill[skill].level(), 0, maxSkillLevel) : 0);
    return levels;
}

void HeroBattleInfo::setNetDeckPlayerBaseInfo(PlayerInfo& unit, std::uint64_t code) {
    setUnit(unit, unitField.unpack(code) + firstDeckUnit - 1, levelField.unpack(code), enchantField.unpack(code),
            gradeField.unpack(code));
}

void HeroBattleInfo::setNetDeckPlayerSkillInfo(PlayerInfo& unit, std::string_view levels) {
    for (const int skill : deckSkills) {
        // A text that ends early leaves the remaining skills as they are, while a pair with a
        // non-digit skips just its own skill.
        if (levels.size() < digitsPerSkill)
            return;
        const std::string digits(levels.substr(0, digitsPerSkill));
        levels.remove_prefix(digitsPerSkill);
        if (std::ranges::all_of(digits, [](unsigned char digit) { return std::isdigit(digit); }))
            setSkillLevel(unit.m_skill[skill], std::stoi(digits));
    }
}

void HeroBattleInfo::setNetDeckPlayer(PlayerInfo& unit, std::uint64_t code, std::string_view levels) {
    setNetDeckPlayerBaseInfo(unit, code);
    if (equip(unit)) {
        setNetDeckPlayerSkillInfo(unit, levels);
        unit.calBaseStat();
    }
}

// Only the choice of unit and grade is taken: its levels are the player's own.
void HeroBattleInfo::restoreOwnSlot(int slot, std::uint64_t code) {
    PlayerInfo published;
    setNetDeckPlayerBaseInfo(published, code);
    // A code without a unit, or a unit the player does not own, empties the slot.
    const PlayerInfo* own = published.id() != noUnit ? m_user.findUnit(published.id()) : nullptr;
    restoreSlot(slot, own ? own->m_listIndex : emptySlot, published.grade());
    setSlot();
}

SaveWriter HeroBattleInfo::encode() const {
    SaveWriter file(fileVersion);
    writeSlots(file);
    file.writeSint32(m_enemiesFound);
    file.writeSint32(m_adReloadUsed);
    file.writeStamp(m_reloadStamp);
    for (const EnemyInfo& enemy : m_enemies)
        writeEnemy(file, enemy);
    return file;
}

void HeroBattleInfo::decode(SaveReader& file) {
    readSlots(file, m_slotSize);
    m_enemiesFound = file.readSint32() != 0;
    m_adReloadUsed = file.readSint32() != 0;
    m_reloadStamp = file.readStamp();
    for (EnemyInfo& enemy : m_enemies)
        readEnemy(file, enemy);
}
