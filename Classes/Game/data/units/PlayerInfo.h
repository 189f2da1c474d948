#pragma once

#include "Game/data/player/UserStat.h"
#include "Game/data/units/SkillInfo.h"
#include "Game/data/units/UnitStat.h"
#include "engine/core/GameClock.h"
#include "engine/core/WeakPtr.h"
#include "engine/graphics/VXTicker.h"

// A row of a table, and the one value of it that a definition keeps at hand.
struct TableEntry {
    int row = -1;
    int value = 0;

    bool exists() const { return row >= 0; }
};

// What the player could buy for a unit now; the lobby draws them as red dots.
struct UpgradeMarks {
    bool levelUp = false;
    bool enchant = false;
    bool evolution = false;
    bool skill = false;
    bool any = false;
};

// The definition of a hero, army unit, enemy, upgrade or base. Its slots are UnitStat; its Stat text is its name.
class PlayerInfo : public Stat, public WeakTarget {
public:
    static constexpr int skillCount = 6;
    static constexpr int firstPassiveSkill = 3;
    // The skill that each grade brings into use.
    static constexpr std::array<int, gradeCount> skillOfGrade{0, firstPassiveSkill, 1, firstPassiveSkill + 1};
    // As a grade or a level: the one that the unit has now.
    static constexpr int current = -1;

    PlayerInfo();

    int id() const { return getInt(UnitStat::Id); }
    DataKind kind() const { return static_cast<DataKind>(getInt(UnitStat::Kind)); }
    int level() const { return getInt(UnitStat::Level); }
    int rarity() const { return getInt(UnitStat::Rarity); }
    void setKind(DataKind kind) { set(UnitStat::Kind, static_cast<int>(kind)); }

    // The grade in which a deck uses this unit.
    int grade() const { return m_grade; }
    void setGrade(int grade);

    // Fills the skills from the unit's row, all at level 1.
    void initSkill();
    // Computes every value. The multiplier scales HP and attack, and for army units and bases also defence.
    virtual void calBaseStat(float multiplier = 1.0f);
    // A value of the unit's row at the unit's level.
    VXInteger calStat(int base, int grade) const;
    void saveBaseStat();
    void calPassiveAddStat();
    void paste(const PlayerInfo& other);
    virtual void toString() const;

    // With its display text.
    VXInteger getPower(int grade = current) const;
    // Whether the player holds a copy of this special unit.
    bool isHave() const;
    // Adds a copy of the first grade, noting whether it is the first ever.
    void addCopy();
    void playEffect() const;

    static TableEntry getUnitEnchantData(int rarity);
    static TableEntry getUnitEvolutionData(int rarity, int grade);
    static TableEntry getUnitExtraEvolutionData(int id, int level);

    VXInteger getLevelupCost(int level = current) const;
    VXInteger getEnchantCost(int enchant = current) const;
    // In soul stones, with its display text.
    VXInteger getEvolutionCost(int grade) const;
    int getEvolutionNeedMeterialCount(int grade) const;
    int getDisassemblyMeterialCount(int grade) const;
    int getOpenCost() const { return kind() == DataKind::Hero ? -1 : 0; }
    void setUpgradeItemInfo();
    Wallet stoneWallet() const;

    bool canLevelup(const UserDataManagerBase& user) const;
    bool canEnchant(const UserDataManagerBase& user) const;
    bool canEvolution(const UserDataManagerBase& user, int grade) const;
    bool canOpen(const UserDataManagerBase&) const { return false; }
    bool isMaxLevel() const { return false; }
    bool isLevelUpLimit() const;

    // These two change nothing and return false when the price cannot be paid. Only single levels are sold.
    bool doLevelUp(UserDataManagerBase& user, int levels, bool pay);
    bool doEnchant(UserDataManagerBase& user, bool pay);
    void doOpen(UserDataManagerBase& user);
    // Null is the current player.
    void checkCanUpgrade(const UserDataManagerBase* user = nullptr);

    VXTicker m_ticker; // for the lobby's screens
    std::array<SkillInfo, skillCount> m_skill;
    std::string m_aniName;
    std::uint64_t m_uid = 0;
    int m_listIndex = 0;
    _FILETIME m_upgradeEnd;
    bool m_isNew = false;
    bool m_firstObtained = false;
    TableEntry m_enchantEntry;
    std::array<TableEntry, gradeCount> m_gradeEntries;
    TableEntry m_extraEvolutionEntry;
    UpgradeMarks m_upgradeMarks;

private:
    struct ColumnSlot {
        UnitStat slot{};
        int column = 0;
    };

    void clearComputedSlots();
    void calHero(const DataRow& row, float multiplier);
    void calArmy(const DataRow& row, float multiplier);
    void copyArmyColumns(const DataRow& row);
    void calEnemy(const DataRow& row, float multiplier);
    void calUpgrade(const DataRow& row);
    void calBase(const DataRow& row, float multiplier);

    VXInteger calStat(const DataRow& row, int base, int grade) const;
    void copyColumns(const DataRow& row, std::initializer_list<ColumnSlot> columns);
    void setAll(std::initializer_list<UnitStat> slots, int value);
    void setCooldowns(std::initializer_list<int> firstSlots);
    VXInteger lowAttackOf(const VXInteger& attack) const;
    void setHpAndAttack(const VXInteger& hp, const VXInteger& attack, const VXInteger& lowAttack);
    void setNames(const DataRow& row, bool colored);
    void findProgressionEntries();
    void calGrades(const DataRow& row);
    void unlockSkillsOfGrade();
    void clearRowSkills();
    void capRatios();
    void loadSkill(int index, int id);
    void unlockReachedHeroSkills();
    int evolutionCell(int grade, int column) const;

    int m_grade = 0;
};

// The six hex digits of a rarity's colour.
std::string_view getGradeColorString(int rarity);
