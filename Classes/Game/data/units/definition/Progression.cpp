#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/active_skill.h"
#include "content/tables/hero.h"
#include "content/tables/unit.h"
#include "content/tables/unit_enchant.h"
#include "content/tables/unit_evo.h"
#include "content/tables/unit_extra_evolution.h"
#include "engine/core/Containers.h"

namespace {

TableEntry entryOf(const VXExcel& table, int row, int valueColumn) {
    return row >= 0 && row < table.m_rows ? TableEntry{row, table.getInt(row, valueColumn)} : TableEntry();
}

VXInteger discounted(const VXInteger& price, LabResearch discount) {
    return price - applyRatio(price, userData().researchBonus(discount));
}

} // namespace

TableEntry PlayerInfo::getUnitEnchantData(int rarity) {
    const VXExcel& steps = tables().m_unitEnchant;
    return entryOf(steps, steps.findRow(table::unitEnchant::rarity, rarity), table::unitEnchant::gain);
}

TableEntry PlayerInfo::getUnitEvolutionData(int rarity, int grade) {
    const VXExcel& steps = tables().m_unitEvo;
    const int first = steps.findRow(table::unitEvo::rarity, rarity);
    return first >= 0 ? entryOf(steps, first + grade, table::unitEvo::factor) : TableEntry();
}

TableEntry PlayerInfo::getUnitExtraEvolutionData(int id, int level) {
    namespace column = table::unitExtraEvolution;
    const VXExcel& steps = tables().m_unitExtraEvolution;
    for (int row = 0; row < steps.m_rows; ++row) {
        if (steps.getInt(row, column::unit) == id && steps.getInt(row, column::level) == level)
            return entryOf(steps, row, column::factor);
    }
    return {};
}

// The discount comes before the rounding here, and after it for enchants.
VXInteger PlayerInfo::getLevelupCost(int level) const {
    const VXInteger from = level == current ? get(UnitStat::Level) : level;
    const VXInteger price = get(UnitStat::PriceSquareFactor) * from * from / 100 +
                            get(UnitStat::PriceLevelFactor) * from + get(UnitStat::PriceConstant);
    return roundDownToTens(discounted(price, LabResearch::LevelUpDiscount)) * 100.0f;
}

VXInteger PlayerInfo::getEnchantCost(int enchant) const {
    namespace column = table::unitEnchant;
    if (!m_enchantEntry.exists())
        return 0;
    const DataRow row(tables().m_unitEnchant, m_enchantEntry.row);
    const VXInteger from = enchant == current ? get(UnitStat::Enchant) : enchant;
    const VXInteger price =
        from * from * row[column::pricePerSquare] / 100 + from * row[column::pricePerLevel] + row[column::price];
    return discounted(roundDownToTens(price), LabResearch::EnchantDiscount);
}

int PlayerInfo::evolutionCell(int grade, int column) const {
    const TableEntry* entry = elementAt(m_gradeEntries, grade);
    return entry && entry->exists() ? tables().m_unitEvo.getInt(entry->row, column) : 0;
}

VXInteger PlayerInfo::getEvolutionCost(int grade) const {
    VXInteger price = evolutionCell(grade, table::unitEvo::soulStones);
    price.setString();
    return price;
}

int PlayerInfo::getEvolutionNeedMeterialCount(int grade) const {
    return evolutionCell(grade, table::unitEvo::copies);
}

int PlayerInfo::getDisassemblyMeterialCount(int grade) const {
    return evolutionCell(grade, table::unitEvo::dismantleYield);
}

void PlayerInfo::setUpgradeItemInfo() {
    const bool isOwned = get(UnitStat::Owned) == 1;
    const bool isUpgradableArmy = kind() == DataKind::Army && get(UnitStat::Upgradable) != 0;
    if (isUpgradableArmy || (kind() == DataKind::Hero && isOwned)) {
        set(UnitStat::LevelUpPrice, getLevelupCost());
        get(UnitStat::LevelUpPrice).setString();
    }
    if (isUpgradableArmy && isOwned && rarity() > rarity::lab) {
        set(UnitStat::EnchantPrice, getEnchantCost());
        get(UnitStat::EnchantPrice).setString();
    }
}

Wallet PlayerInfo::stoneWallet() const {
    return getInt(UnitStat::StoneKind) == static_cast<int>(StoneKind::Unit) ? Wallet::UnitStone : Wallet::ZombieStone;
}

bool PlayerInfo::canLevelup(const UserDataManagerBase& user) const {
    return user.canAfford(Wallet::Gold, get(UnitStat::LevelUpPrice));
}

bool PlayerInfo::canEnchant(const UserDataManagerBase& user) const {
    return m_enchantEntry.exists() && user.canAfford(stoneWallet(), get(UnitStat::EnchantPrice));
}

bool PlayerInfo::canEvolution(const UserDataManagerBase& user, int grade) const {
    return grade >= 0 && grade + 1 < gradeCount && m_gradeEntries[grade + 1].exists() &&
           user.canAfford(Wallet::SoulStone, evolutionCell(grade, table::unitEvo::soulStones)) &&
           get(UnitStat::Copies + grade) >= getEvolutionNeedMeterialCount(grade);
}

bool PlayerInfo::isLevelUpLimit() const {
    return level() >= userData().accountLevel();
}

bool PlayerInfo::doLevelUp(UserDataManagerBase& user, int levels, bool pay) {
    if (pay && (levels != 1 || !user.pay(Wallet::Gold, getLevelupCost())))
        return false;
    add(UnitStat::Level, levels);
    calBaseStat();
    if (kind() == DataKind::Hero)
        unlockReachedHeroSkills();
    user.checkUpgrade();
    return true;
}

void PlayerInfo::unlockReachedHeroSkills() {
    for (SkillInfo& skill : m_skill) {
        // A passive's row repeats its unlock level in this column.
        if (skill.exists() && !skill.canUse() &&
            tables().getData(skill.id(), table::activeSkill::unlockLevel) <= level()) {
            skill.set(SkillStat::Unlocked, 1);
            skill.set(SkillStat::SplitDamage, 1);
            skill.calBaseStat();
        }
    }
}

bool PlayerInfo::doEnchant(UserDataManagerBase& user, bool pay) {
    if (pay && (!m_enchantEntry.exists() || !user.pay(stoneWallet(), getEnchantCost())))
        return false;
    add(UnitStat::Enchant, 1);
    calBaseStat();
    user.checkUpgrade();
    return true;
}

void PlayerInfo::doOpen(UserDataManagerBase& user) {
    if (kind() == DataKind::Hero && tables().getData(id(), table::hero::openable) == 0)
        return;
    if (kind() == DataKind::Army)
        set(UnitStat::Stars, tables().getData(id(), table::unit::stars));
    if (kind() == DataKind::Army || kind() == DataKind::Hero) {
        const VXInteger& reached = get(kind() == DataKind::Army ? UnitStat::Stars : UnitStat::Level);
        for (SkillInfo& skill : m_skill) {
            if (skill.exists() && skill.get(SkillStat::UnlockLevel) <= reached) {
                skill.set(SkillStat::Unlocked, 1);
                skill.set(SkillStat::Level, 1);
            }
        }
    }
    set(UnitStat::Owned, 1);
    calBaseStat();
    user.checkUpgrade();
}

void PlayerInfo::checkCanUpgrade(const UserDataManagerBase* user) {
    if (get(UnitStat::Owned) == 0) {
        m_upgradeMarks = {.levelUp = m_upgradeMarks.levelUp};
        return;
    }
    const UserDataManagerBase& player = user ? *user : userData();
    UpgradeMarks& marks = m_upgradeMarks = {};
    if (kind() == DataKind::Army) {
        marks.levelUp = canLevelup(player);
        marks.enchant = canEnchant(player);
        for (int grade = 0; grade < gradeCount; ++grade)
            marks.evolution |= canEvolution(player, grade);
    } else if (kind() == DataKind::Hero) {
        marks.levelUp = level() < player.accountLevel();
    } else {
        return;
    }
    for (SkillInfo& skill : m_skill) {
        skill.checkCanUpgrade(player);
        marks.skill |= skill.exists() && skill.m_bCanUpgrade;
    }
    marks.any = marks.levelUp || marks.enchant || marks.evolution || marks.skill;
}
