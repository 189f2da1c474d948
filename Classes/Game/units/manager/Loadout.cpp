/*
 * Equips a unit after its init: it binds attack indexes to rows of hit schedules, copies the
 * skills from the PlayerInfo and starts or stops the cool-down timers. Heroes, army units and
 * enemies have an entry each, built on the same small binding helpers. Timers are set or cleared
 * in bulk first and then corrected for special cases, so the order within each function counts.
 */
#include "Game/units/manager/Loadout.h"

#include "Game/data/GameTables.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/units/Battlefield.h"
#include "Game/units/Player.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "content/tables/hero_combo.h"
#include "content/tables/zombie.h"

namespace loadout {

namespace {

constexpr int heroSkillCount = 3;
constexpr int armySkillCount = 2;
constexpr int zombieSkillCount = 2;
constexpr std::array enemyCooldowns{table::zombie::cooldown1, table::zombie::cooldown2, table::zombie::cooldown3,
                                    table::zombie::cooldown4};
constexpr int buffsPerPassive = 2;
constexpr int rowsPerAttack = 3;

struct RowBinding {
    AttackIndex index;
    int row;
};

// Listed one by one because they break the rule of bindAttack: here the second attack's strike is
// on row 22 and its opening on 23.
constexpr std::array<RowBinding, 5> worldBossAttacks{{{AttackIndex::Attack1, 20},
                                                      {AttackIndex::Attack2, 22},
                                                      {AttackIndex::Attack2Open, 23},
                                                      {AttackIndex::Skill1, 24},
                                                      {AttackIndex::Skill2, 28}}};

// Relies on the strike lying on the row right after its opening.
void bindAttack(Player& unit, AttackIndex opening, AttackIndex strike, int openingRow) {
    unit.setAttackInfo(opening, openingRow);
    unit.setAttackInfo(strike, openingRow + 1);
}

void bindFirstAttack(Player& unit, int openingRow) {
    bindAttack(unit, AttackIndex::Attack1Open, AttackIndex::Attack1, openingRow);
}

void bindSecondAttack(Player& unit, int openingRow) {
    bindAttack(unit, AttackIndex::Attack2Open, AttackIndex::Attack2, openingRow);
}

// The skills lie on the same rows in every layout.
void bindSkill(Player& unit, int skill) {
    // Each skill takes three rows: opening, strike and close. Skill 1 therefore starts three rows
    // after skill 0 and closes on the fifth row after skill 0's opening.
    const int openingRow = heroRow::skill1Open + skill * rowsPerAttack;
    bindAttack(unit, AttackIndex::Skill1Open + skill, AttackIndex::Skill1 + skill, openingRow);
    unit.setAttackInfo(AttackIndex::Skill1Close + skill, openingRow + 2);
}

void bindSkills(Player& unit, int count) {
    for (int skill = 0; skill < count; ++skill)
        bindSkill(unit, skill);
}

void dropReach(Player& unit, AreaType reach) {
    unit.m_areaInfo[static_cast<std::size_t>(reach)] = nullptr;
}

// The unit gets its own copy and m_heroSkill points into that copy. Later changes, such as a
// shorter cool-down, do not reach the PlayerInfo. The pointers hold only as long as the unit stays
// where it is in memory.
SkillInfo& takeSkill(Player& unit, const PlayerInfo& info, int index) {
    unit.m_skill[index] = info.m_skill[index];
    unit.m_heroSkill[index] = &unit.m_skill[index];
    return unit.m_skill[index];
}

bool isUsable(const SkillInfo& skill) {
    // An id of 0 or less marks a slot without a skill.
    return skill.id() > 0 && skill.canUse();
}

// Returns the seconds that they take off a hero's cool-downs.
float takePassives(Player& unit, const PlayerInfo& info, int count) {
    float saving = 0;
    for (int passive = 0; passive < count; ++passive) {
        // The skill is taken even when it is locked, so m_heroSkill has an entry for it; only its
        // buffs are left out.
        const SkillInfo& skill = takeSkill(unit, info, PlayerInfo::firstPassiveSkill + passive);
        if (!skill.canUse())
            continue;
        for (const BuffInfo& buff : std::span(skill.m_buffInfo).first(buffsPerPassive)) {
            // The last such buff counts; savings are not added up. It goes back to the caller
            // instead of into the hooks, and equipHero subtracts it.
            if (buff.type() == BuffType::ShorterCooldown)
                saving = toSeconds(buff.amount());
            else
                unit.m_buffHooks.add(buff);
        }
    }
    return saving;
}

void equipArmyHero(Player& unit, const PlayerInfo& info) {
    bindFirstAttack(unit, heroRow::attack1Open);
    for (int index = 0; index < armySkillCount; ++index) {
        // Taken before the check, so a locked skill is still on the unit but has no timer and no
        // schedule.
        const SkillInfo& skill = takeSkill(unit, info, index);
        if (!isUsable(skill))
            continue;
        unit.setDelay(UnitTimer::Skill1 + index, skill.m_coolTime);
        bindSkill(unit, index);
    }
}

// Its first skill plays as its second attack, and its second as the first skill.
void equipSoldier(Player& unit, const PlayerInfo& info) {
    // The qualifier is needed: inside the unnamed namespace the plain name finds the two-argument
    // overload and hides this one.
    loadout::bindFirstAttack(unit);
    for (int index = 0; index < armySkillCount; ++index) {
        if (!isUsable(info.m_skill[index]))
            continue;
        unit.m_skill[index] = info.m_skill[index];
        // Skill 0 runs on the Attack2 timer and skill 1 on the one after it, which matches the
        // schedules bound below.
        unit.setDelay(UnitTimer::Attack2 + index, unit.m_skill[index].m_coolTime);
        if (index > 0)
            bindSkill(unit, 0);
        else if (unit.subKind() == ArmySubKind::Zombie)
            bindSecondAttack(unit, zombieRow::attack2Open);
        else
            bindSecondAttack(unit, soldierRow::attack2Open);
    }
}

void equipEnemyHero(Player& hero) {
    bindFirstAttack(hero, heroRow::attack1Open);
    bindSecondAttack(hero, heroRow::attack2Open);
    bindSkills(hero, heroSkillCount);
    // The zombie table has a skill for each of the four attacks; the third skill borrows the second attack's.
    hero.m_heroSkill = {&hero.m_skill[2], &hero.m_skill[3], &hero.m_skill[1]};
    // The table gives four cool-downs, for two attacks and two skills, so the third skill has no
    // timer of its own to run on.
    hero.stopDelay(UnitTimer::Skill3);
}

void equipZombie(Player& zombie) {
    switch (zombie.id()) {
    case unitId::plainAttacker:
        loadout::bindFirstAttack(zombie);
        dropReach(zombie, AreaType::Attack2Reach);
        break;
    case unitId::runningBomber:
        // This kind has only its second attack, so the reach of the first is cleared as well.
        bindSecondAttack(zombie, zombieRow::attack2Open);
        dropReach(zombie, AreaType::Attack1Reach);
        break;
    case unitId::worldBoss:
        for (const auto& [index, row] : worldBossAttacks)
            zombie.setAttackInfo(index, row);
        break;
    default:
        loadout::bindFirstAttack(zombie);
        bindSecondAttack(zombie, zombieRow::attack2Open);
        bindSkills(zombie, zombieSkillCount);
    }
}

} // namespace

void bindFirstAttack(Player& unit) {
    bindFirstAttack(unit, zombieRow::attack1Open);
}

void equipHero(Player& hero, const PlayerInfo& info) {
    bindFirstAttack(hero, heroRow::attack1Open);
    bindAttack(hero, AttackIndex::FinisherOpen, AttackIndex::Finisher, heroRow::finisherOpen);
    bindSkills(hero, heroSkillCount);
    dropReach(hero, AreaType::Attack2Reach);

    // Hero ids count from 1 and table rows from 0: hero 1 reads row 0.
    const DataRow combo(tables().m_heroCombo, hero.id() - 1);
    hero.m_comboGauge = 0;
    hero.m_comboMax = static_cast<float>(combo[table::heroCombo::gaugeMax]);
    hero.m_comboTimer = hero.m_comboPeriod = toSeconds(combo[table::heroCombo::decayPeriod]);

    // The passives go first, as their saving shortens the active skills below. With a saving of 3
    // seconds, 12 becomes 9, and 2 becomes 0 instead of turning negative.
    const float saving = takePassives(hero, info, heroSkillCount);
    for (int index = 0; index < heroSkillCount; ++index) {
        SkillInfo& skill = takeSkill(hero, info, index);
        skill.m_coolTime = std::max(skill.m_coolTime - saving, 0.0f);
    }
    // Must come after the loop, since it starts the timers from the shortened cool-downs.
    restartHeroSkills(hero);
}

// Reads only the unit's own skills, so it can be called again when m_bAutoMove changes. Timers of
// locked skills, or of a hero played by hand, are stopped.
void restartHeroSkills(Player& hero) {
    for (int index = 0; index < heroSkillCount; ++index) {
        const SkillInfo& skill = hero.m_skill[index];
        if (hero.m_bAutoMove && skill.canUse())
            hero.setDelay(UnitTimer::Skill1 + index, skill.m_coolTime);
        else
            hero.stopDelay(UnitTimer::Skill1 + index);
    }
}

void equipArmy(Player& unit, const PlayerInfo& info) {
    // Stops every attack timer so that only usable skills get one back. The first attack is then
    // ready at once.
    for (int slot = 0; slot < Player::attackSlotCount; ++slot)
        unit.stopDelay(UnitTimer::Attack1 + slot);
    unit.setDelay(UnitTimer::Attack1, 0);

    if (unit.subKind() == ArmySubKind::Hero)
        equipArmyHero(unit, info);
    else
        equipSoldier(unit, info);
    takePassives(unit, info, armySkillCount);
}

void equipEnemy(Player& enemy, const PlayerInfo& info, const DataRow& row, bool isEnemyHero) {
    for (int attack = 0; attack < std::ssize(enemyCooldowns); ++attack) {
        enemy.m_skill[attack] = info.m_skill[attack];
        enemy.setDelay(UnitTimer::Attack1 + attack, toSeconds(row[enemyCooldowns[attack]]));
    }
    // Has to follow the loop, which would otherwise start this timer again from the table.
    if (std::ranges::count(unitId::bossesWithOneSkill, enemy.id()) > 0)
        enemy.stopDelay(UnitTimer::Skill2);

    if (isEnemyHero)
        equipEnemyHero(enemy);
    else
        equipZombie(enemy);
}

} // namespace loadout
