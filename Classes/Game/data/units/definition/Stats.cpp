#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/base_unit.h"
#include "content/tables/hero.h"
#include "content/tables/unit.h"
#include "content/tables/upgrade_base.h"
#include "content/tables/zombie.h"

#include <fmt/format.h>

#include <cmath>

namespace {

using enum UnitStat;

constexpr int attackSlots = 5;
constexpr int switchedOff = -1;

// The battle-lab researches that raise an army unit, by the kind of stones that enchant it.
struct ArmyResearch {
    BattleResearch hp;
    BattleResearch attack;
    BattleResearch defence;
    BattleResearch critChance;
    BattleResearch critDamage;
};

ArmyResearch researchFor(const DataRow& row) {
    using R = BattleResearch;
    if (row[table::unit::stoneKind] != static_cast<int>(::StoneKind::Zombie))
        return {R::UnitHp, R::UnitAttack, R::UnitDefence, R::UnitCritChance, R::UnitCritDamage};
    return {R::ZombieHp, R::ZombieAttack, R::ZombieDefence, R::ZombieCritChance, R::ZombieCritDamage};
}

VXInteger withResearch(const VXInteger& value, BattleResearch research) {
    return value + applyRatio(value, userData().researchBonus(research));
}

// Through a percentage, which keeps four decimals of the multiplier where a plain factor keeps two.
VXInteger scaleFinely(const VXInteger& value, float multiplier) {
    return value * (multiplier * percentOne) / percentOne;
}

// Rounded to the nearest in single precision.
VXInteger roundedGrowth(const VXInteger& baseTimesLevels, int growth) {
    const auto product = static_cast<float>((baseTimesLevels * growth).getDouble());
    return VXInteger(std::floor(static_cast<double>(product / ratioOne) + 0.5));
}

} // namespace

void PlayerInfo::calBaseStat(float multiplier) {
    clearComputedSlots();
    switch (kind()) {
    case DataKind::Hero: calHero(tables().row(id()), multiplier); break;
    case DataKind::Army: calArmy(tables().row(id()), multiplier); break;
    case DataKind::Zombie: calEnemy(tables().row(id()), multiplier); break;
    case DataKind::Upgrade: calUpgrade(tables().row(id())); break;
    case DataKind::Base: calBase(tables().row(id()), multiplier); break;
    default: break;
    }
}

void PlayerInfo::clearComputedSlots() {
    for (int slot = static_cast<int>(Size); slot < slotCount(); ++slot) {
        set(slot, 0);
        m_words[slot] = 0;
    }
    // Passives add to these two, and no row sets them.
    setAll({Accuracy, Pierce}, 0);
    setAll({SpareRatio, MeleeResist, RangedResist, MagicResist, AttackSpeed}, ratioOne);
}

VXInteger PlayerInfo::calStat(int base, int grade) const {
    return calStat(tables().row(id()), base, grade);
}

VXInteger PlayerInfo::calStat(const DataRow& row, int base, int grade) const {
    const VXInteger baseTimesLevels = (get(Level) - 1) * base;
    switch (kind()) {
    case DataKind::Hero: return base + roundedGrowth(baseTimesLevels, row[table::hero::growth]);
    case DataKind::Zombie: return base + baseTimesLevels * row[table::zombie::growthPercent] / percentOne;
    case DataKind::Base: return base + baseTimesLevels * row[table::baseUnit::growthPercent] / percentOne;
    case DataKind::Army: break;
    default: return base;
    }
    if (get(Upgradable) == 0)
        return base + roundedGrowth(baseTimesLevels, row[table::unit::growth]);
    const VXInteger value = base + applyRatio(baseTimesLevels, row[table::unit::growth]) +
                            applyRatio(get(Enchant) * base, m_enchantEntry.value);
    return rarity() > rarity::lab ? applyRatio(value, m_gradeEntries[std::clamp(grade, 0, gradeCount - 1)].value)
                                  : value;
}

void PlayerInfo::calHero(const DataRow& row, float multiplier) {
    namespace column = table::hero;
    copyColumns(row, {{MoveSpeed, column::moveSpeed},
                      {PushResist, column::pushResist},
                      {ControlResist, column::controlResist},
                      {Size, column::size},
                      {LowAttackRatio, column::lowAttack},
                      {CritChance, column::critChance},
                      {CritDamage, column::critDamage},
                      {Evasion, column::evasion},
                      {Voice, column::voice},
                      {StunResist, column::stunResist},
                      {FreezeResist, column::freezeResist},
                      {ConfuseResist, column::confuseResist},
                      {Attribute, column::attribute},
                      {Upgradable, column::upgradable},
                      {Face, column::face}});
    const CostumeInfo* worn = userData().costume(userData().wornCostume());
    set(Look, worn ? worn->look : row[column::look]);

    const VXInteger attack = calStat(row, row[column::attack], 0);
    setHpAndAttack(calStat(row, row[column::hp], 0) * multiplier, attack * multiplier,
                   lowAttackOf(attack) * multiplier);
    set(Defence, calStat(row, row[column::defence], 0));
    set(HeroCooldown, switchedOff);
    setCooldowns({0, 0});
    setNames(row, true);
    saveBaseStat();

    // After the base copies, so that a hero's resistance passives work from a neutral base.
    copyColumns(
        row,
        {{MeleeResist, column::meleeResist}, {RangedResist, column::rangedResist}, {MagicResist, column::magicResist}});
    calPassiveAddStat();
    setUpgradeItemInfo();
    capRatios();
    saveBaseStat();
}

void PlayerInfo::calArmy(const DataRow& row, float multiplier) {
    copyArmyColumns(row);
    findProgressionEntries();
    calGrades(row);

    const VXInteger& attack = get(GradeAttack + m_grade);
    setHpAndAttack(scaleFinely(get(GradeHp + m_grade), multiplier), scaleFinely(attack, multiplier),
                   scaleFinely(std::max(lowAttackOf(attack), VXInteger()), multiplier));
    set(Defence, get(GradeDefence + m_grade) * multiplier);
    set(CritChance, withResearch(row[table::unit::critChance], researchFor(row).critChance));
    set(CritDamage, withResearch(row[table::unit::critDamage], researchFor(row).critDamage));
    setCooldowns({0});
    setNames(row, true);
    saveBaseStat();

    if (rarity() > rarity::lab)
        unlockSkillsOfGrade();
    calPassiveAddStat();
    setUpgradeItemInfo();
    capRatios();
    constexpr int busFace = 54;
    if (id() == army::bus || id() == army::secondBus)
        set(Face, busFace);
    saveBaseStat();
}

void PlayerInfo::copyArmyColumns(const DataRow& row) {
    namespace column = table::unit;
    copyColumns(row, {{MoveSpeed, column::moveSpeed},
                      {PushResist, column::pushResist},
                      {Upgradable, column::upgradable},
                      {Size, column::size1 + m_grade},
                      {Look, column::look1 + m_grade},
                      {Attribute, column::attribute},
                      {SubKind, column::subKind},
                      {UnitStat::StoneKind, column::stoneKind},
                      {Rarity, column::rarity},
                      {LowAttackRatio, column::lowAttack},
                      {Evasion, column::evasion},
                      {Face, column::face},
                      {Voice, column::voice},
                      {MeleeResist, column::meleeResist},
                      {RangedResist, column::rangedResist},
                      {MagicResist, column::magicResist},
                      {PriceSquareFactor, column::pricePerSquare},
                      {PriceLevelFactor, column::pricePerLevel},
                      {PriceConstant, column::price}});
    setAll({ControlResist, StunResist, FreezeResist, ConfuseResist}, ratioOne);
}

void PlayerInfo::findProgressionEntries() {
    const bool progresses = get(Upgradable) != 0 && rarity() > rarity::lab;
    m_enchantEntry = progresses ? getUnitEnchantData(rarity()) : TableEntry();
    for (int grade = 0; grade < gradeCount; ++grade)
        m_gradeEntries[grade] = progresses ? getUnitEvolutionData(rarity(), grade) : TableEntry();
    m_extraEvolutionEntry = progresses ? getUnitExtraEvolutionData(id(), getInt(ExtraEvolution)) : TableEntry();
}

void PlayerInfo::calGrades(const DataRow& row) {
    const ArmyResearch research = researchFor(row);
    const std::tuple<UnitStat, int, BattleResearch> values[] = {
        {GradeHp, table::unit::hp, research.hp},
        {GradeAttack, table::unit::attack, research.attack},
        {GradeDefence, table::unit::defence, research.defence},
    };
    for (const auto& [first, column, bonus] : values) {
        for (int grade = 0; grade < gradeCount; ++grade) {
            set(first + grade, withResearch(calStat(row, row[column], grade), bonus));
            get(first + grade).setString();
        }
    }
}

void PlayerInfo::unlockSkillsOfGrade() {
    for (SkillInfo& skill : m_skill) {
        if (skill.exists()) {
            skill.set(SkillStat::Unlocked, 0);
            skill.calBaseStat();
        }
    }
    for (int grade = 0; grade <= m_grade; ++grade)
        m_skill[skillOfGrade[grade]].set(SkillStat::Unlocked, 1);
}

void PlayerInfo::calEnemy(const DataRow& row, float multiplier) {
    namespace column = table::zombie;
    copyColumns(row, {{MoveSpeed, column::moveSpeed},
                      {PushResist, column::pushResist},
                      {ControlResist, column::controlResist},
                      {Size, column::size},
                      {LowAttackRatio, column::lowAttack},
                      {Voice, column::voice},
                      {CritChance, column::critChance},
                      {CritDamage, column::critDamage},
                      {Evasion, column::evasion},
                      {StunResist, column::stunResist},
                      {FreezeResist, column::freezeResist},
                      {ConfuseResist, column::confuseResist},
                      {Face, column::face},
                      {Look, column::look}});
    set(SubKind, ArmySubKind::None);

    const VXInteger hp = std::max(calStat(row, row[column::hp], 0), VXInteger(1));
    const VXInteger attack = calStat(row, row[column::attack], 0);
    setHpAndAttack(scaleFinely(hp, multiplier), scaleFinely(attack, multiplier),
                   scaleFinely(lowAttackOf(attack), multiplier));
    set(Defence, calStat(row, row[column::defence], 0));
    setCooldowns({row[column::cooldown1], row[column::cooldown2], row[column::cooldown3], row[column::cooldown4]});

    clearRowSkills();
    constexpr int stride = column::skill2 - column::skill1;
    for (int index = 0; column::skill1 + index * stride <= column::skill4; ++index) {
        if (const int skill = row[column::skill1 + index * stride]; skill > 0)
            m_skill[index].assign(skill, static_cast<DataKind>(row[column::skill1Kind + index * stride]), level());
    }
    setNames(row, false);
    saveBaseStat();
}

void PlayerInfo::calUpgrade(const DataRow& row) {
    namespace column = table::upgradeBase;
    set(UpgradePrice, row[column::price] + get(Level) * row[column::pricePerLevel]);
    set(Face, row[column::currency]);
    setNames(row, false);
    saveBaseStat();
}

void PlayerInfo::calBase(const DataRow& row, float multiplier) {
    namespace column = table::baseUnit;
    copyColumns(row, {{Face, column::face},
                      {LowAttackRatio, column::lowAttack},
                      {CritChance, column::critChance},
                      {CritDamage, column::critDamage},
                      {Evasion, column::evasion},
                      {StunResist, column::stunResist},
                      {FreezeResist, column::freezeResist},
                      {ConfuseResist, column::confuseResist}});
    setAll({MoveSpeed, PushResist, ControlResist, Size}, ratioOne);
    set(Voice, switchedOff);

    const VXInteger attack = calStat(row, row[column::attack], 0);
    setHpAndAttack(calStat(row, row[column::hp], 0) * multiplier, attack * multiplier,
                   std::max(lowAttackOf(attack), VXInteger()) * multiplier);
    set(Defence, calStat(row, row[column::defence], 0) * multiplier);
    setCooldowns({row[column::cooldown]});
    setNames(row, true);

    clearRowSkills();
    if (row[column::skill] > 0)
        m_skill[0].assign(row[column::skill], DataKind::EtcSkill, level());
    setUpgradeItemInfo();
    saveBaseStat();
}

void PlayerInfo::copyColumns(const DataRow& row, std::initializer_list<ColumnSlot> columns) {
    for (const auto& [slot, column] : columns)
        set(slot, row[column]);
}

void PlayerInfo::setAll(std::initializer_list<UnitStat> slots, int value) {
    for (const UnitStat slot : slots)
        set(slot, value);
}

void PlayerInfo::setCooldowns(std::initializer_list<int> firstSlots) {
    for (int slot = 0; slot < attackSlots; ++slot)
        set(Cooldown + slot, slot < std::ssize(firstSlots) ? firstSlots.begin()[slot] : switchedOff);
}

VXInteger PlayerInfo::lowAttackOf(const VXInteger& attack) const {
    return applyRatio(attack, getInt(LowAttackRatio));
}

void PlayerInfo::setHpAndAttack(const VXInteger& hp, const VXInteger& attack, const VXInteger& lowAttack) {
    set(Hp, hp);
    set(MaxHp, hp);
    set(Attack, attack);
    set(LowAttack, lowAttack);
    set(AttackSpread, attack - lowAttack);
}

void PlayerInfo::setNames(const DataRow& row, bool colored) {
    const std::string_view name = tables().getName(id());
    m_text = colored ? fmt::format("<c{}>{}</c>", getGradeColorString(rarity()), name) : name;
    // The same text column in every table of units.
    m_aniName = row.text(table::unit::text::animation);
}

void PlayerInfo::clearRowSkills() {
    for (SkillInfo& skill : std::span(m_skill).first(attackSlots))
        skill.set(SkillStat::Id, noId);
}

void PlayerInfo::capRatios() {
    constexpr std::pair<UnitStat, int> caps[] = {{CritChance, 17'000},   {Evasion, 15'000},     {MeleeResist, 18'000},
                                                 {RangedResist, 18'000}, {MagicResist, 18'000}, {Pierce, 5000}};
    for (const auto& [slot, cap] : caps) {
        if (get(slot) > cap && (slot != Pierce || kind() == DataKind::Hero))
            set(slot, cap);
    }
}

void PlayerInfo::saveBaseStat() {
    constexpr std::pair<UnitStat, UnitStat> bases[] = {
        {MaxHp, MaxHpBase},
        {Defence, DefenceBase},
        {Attack, AttackBase},
        {LowAttack, LowAttackBase},
        {CritChance, CritChanceBase},
        {CritDamage, CritDamageBase},
        {Evasion, EvasionBase},
        {MoveSpeed, MoveSpeedBase},
        {AttackSpeed, AttackSpeedBase},
        {Pierce, PierceBase},
        {StunResist, StunResistBase},
        {FreezeResist, FreezeResistBase},
        {ConfuseResist, ConfuseResistBase},
        {PushResist, PushResistBase},
        {ControlResist, ControlResistBase},
        {AllResist, AllResistBase},
        {MeleeResist, MeleeResistBase},
        {RangedResist, RangedResistBase},
        {MagicResist, MagicResistBase},
    };
    for (const auto& [slot, base] : bases)
        set(base, get(slot));
}
