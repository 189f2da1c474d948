/*
 * Checks how an attack becomes damage and what the damage sets off: buffs, hooks, reflection, life
 * steal, pushes, shots and summons. The fixture offers three depths of entry: attackOf only
 * describes an attack, hit also applies it to a chosen target, and fire runs the attack's schedule
 * so that the frame's own settings pick the targets. Tests that need other frame settings change
 * the shared fighter animation before they fire. Unless a test sets other stats, a unit has 1000
 * health and an attack of 100, so a plain hit leaves 900.
 */
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/units/BulletManager.h"
#include "Game/units/UnitRows.h"
#include "tests/support/BattleStage.h"

#include <gmock/gmock.h>

using test::buffOf;
using test::Stats;
using testing::AllOf;
using testing::Ge;
using testing::Le;

namespace {

// The frame changed by setHit and setValue must be the one attackOf describes, so both sides use
// this constant.
constexpr int hitFrame = 2;

// Builds powers of ten as big integers, because values such as 10 to the 60th fit no built-in
// integer type.
VXInteger tenTo(int exponent) {
    VXInteger value;
    value.pow(10, exponent);
    return value;
}

class Damage : public testing::Test, public test::BattleStage {
protected:
    // Describes the attack as the hit frame of the first attack would.
    static const DAMAGEINFO& attackOf(Player& attacker, const SkillInfo* skill = nullptr) {
        attacker.m_aniRow = zombieRow::attack1;
        attacker.m_currentHitFrame = hitFrame;
        attacker.getDamage(attacker.m_damageInfo, skill);
        // The reference is to the attacker's own record, which the next call for the same unit
        // overwrites.
        return attacker.m_damageInfo;
    }
    static void hit(Player& attacker, Player& target) {
        attackOf(attacker);
        attacker.setHit(target, nullptr);
    }
    // Runs the schedule of the first attack, as that frame has it now, up to its hit.
    static void fire(Player& attacker, const SkillInfo* skill = nullptr) {
        attacker.m_aniRow = zombieRow::attack1;
        // The schedule is set up anew on each call, so a change made to the frame since the last
        // call takes effect.
        attacker.setAttackInfo(AttackIndex::Attack1, zombieRow::attack1);
        // There is no limit on the loop, so the row needs a hit in its schedule.
        while (!attacker.checkHit(AttackIndex::Attack1, skill)) {
        }
    }
};

TEST_F(Damage, FollowsTheFormula) {
    using enum UnitStat;
    struct Case {
        const char* name;
        Stats attacker;
        Stats target;
        VXInteger damage;
    };
    // Damage is attack * attack / (attack + defence), rounded down: 100 against 50 gives 10000 /
    // 150 = 66. Resistance works on its excess over 10000, of which four fifths count: 15000
    // leaves 1 - 0.5 * 0.8 = 0.6. Defence of -101 makes the divisor negative, and the result is 0.
    // In the last row the attack is 10 to the 60th and the divisor four times that, which leaves a
    // quarter, 25 * 10 to the 58th.
    const Case cases[] = {
        {"no defence", {}, {}, 100},
        {"defence equal to the attack halves it", {}, {{Defence, 100}}, 50},
        {"rounded down", {}, {{Defence, 50}}, 66},
        {"critical", {{CritChance, 10000}, {CritDamage, 25000}}, {}, 250},
        {"resistance counts a fifth less", {}, {{MeleeResist, 15000}}, 60},
        {"resistance has a floor", {}, {{MeleeResist, 25000}}, 12},
        {"weakness adds nothing", {}, {{MeleeResist, 5000}}, 100},
        {"another attribute's resistance", {{Attribute, 2}}, {{MeleeResist, 15000}}, 100},
        {"its own attribute's resistance", {{Attribute, 2}}, {{MagicResist, 15000}}, 60},
        {"an unknown attribute is melee", {{Attribute, 7}}, {{MeleeResist, 15000}}, 60},
        {"pierce keeps only the critical",
         {{Pierce, 10000}, {CritChance, 10000}, {CritDamage, 20000}},
         {{Defence, 900}, {MeleeResist, 19000}},
         200},
        {"evaded", {}, {{Evasion, 10000}}, 0},
        {"accuracy cancels evasion", {{Accuracy, 10000}}, {{Evasion, 10000}}, 100},
        {"defence that cancels the attack", {}, {{Defence, -101}}, 0},
        {"defence just past 31 bits", {{Attack, 3'000'000'000}}, {{Defence, 3'000'000'000}}, 1'500'000'000},
        {"far beyond 64 bits", {{Attack, tenTo(60)}}, {{Defence, tenTo(60) * 3}}, tenTo(58) * 25},
    };
    for (const Case& c : cases) {
        Player& attacker = add({.stats = c.attacker});
        // Attacker and target are new for each row, so no health, buff or stat carries over from
        // the row before.
        const DamageResult result = add({.enemy = true, .stats = c.target}).getTotalDamage(attackOf(attacker));
        EXPECT_EQ(result.damage, c.damage) << c.name;
        // Zero damage has to be reported as a miss, whether it comes from evasion or from the
        // defence.
        EXPECT_EQ(result.miss, c.damage == 0) << c.name;
    }
}

TEST_F(Damage, AccuracyAddsAFifthOfItselfToTheCriticalChance) {
    using enum UnitStat;
    const struct {
        int accuracy, critChance, expected;
    } cases[] = {{0, 3000, 3000}, {5000, 0, 1000}, {10000, 2000, 4000}, {4, 0, 0}};
    // For example 10000 / 5 + 2000 = 4000. The fifth is rounded down, so an accuracy of 4 adds
    // nothing.
    for (const auto& [accuracy, critChance, expected] : cases) {
        Player& attacker = add({.stats = {{Accuracy, accuracy}, {CritChance, critChance}}});
        EXPECT_EQ(attackOf(attacker).m_critChance, expected) << accuracy << " accuracy, " << critChance;
    }
}

TEST_F(Damage, BuffsAndSkillsScaleHugeStatsExactly) {
    const VXInteger unit = tenTo(40);
    Player& attacker = add({.stats = {{UnitStat::Attack, unit * 100}}});
    Player& target = add({.enemy = true, .stats = {{UnitStat::Defence, unit * 300}}});
    SkillInfo skill;
    skill.set(SkillStat::Id, firstId::activeSkill);
    skill.set(SkillStat::Damage, 40000);
    attacker.addBuff(buffOf(BuffType::Attack, 15000), nullptr);
    target.addBuff(buffOf(BuffType::Defence, 20000), nullptr);
    target.addBuff(buffOf(BuffType::AllShield, 5000), nullptr);

    // The buff and the skill multiply: 100 * 1.5 * 4 = 600 units.
    EXPECT_EQ(attackOf(attacker, &skill).m_attack, unit * 600);
    // The defence buff doubles 300 to 600, so 600 * 600 / 1200 = 300 units get through, and the
    // shield halves them to 150.
    EXPECT_EQ(target.getTotalDamage(attacker.m_damageInfo).damage, unit * 150);
}

TEST_F(Damage, AHugeSpreadIsDrawnOverItsWholeRange) {
    const VXInteger unit = tenTo(30);
    Player& attacker = add({.stats = {{UnitStat::Attack, unit * 100}, {UnitStat::AttackSpread, unit * 40}}});
    const Player& target = add({.enemy = true});
    // The spread reaches downwards from the attack, from 100 to 60 units. With an even draw, the
    // chance that 200 rolls all miss the lowest tenth of that range is 0.9 to the 200th, less than
    // one in a billion, and the same holds for the highest tenth.
    std::vector<int> rolls;
    for (int i = 0; i < 200; ++i)
        rolls.push_back((target.getTotalDamage(attackOf(attacker)).damage / unit).get());
    EXPECT_THAT(std::ranges::min(rolls), AllOf(Ge(60), Le(63)));
    EXPECT_THAT(std::ranges::max(rolls), AllOf(Ge(96), Le(100)));
}

TEST_F(Damage, NoAttackScratchesButNoHitFactorMisses) {
    Player& target = add({.enemy = true});
    hit(add({.stats = {{UnitStat::Attack, 0}}}), target);
    // An attack of zero still costs between 1 and 10 points.
    EXPECT_THAT(target.hp().get(), AllOf(Ge(990), Le(999)));

    const VXInteger before = target.hp();
    // A zero here belongs to the frame, not to the unit's attack, and it stops the damage
    // altogether.
    setValue(fighter, zombieRow::attack1, hitFrame, FrameValue::AttackValue, 0);
    hit(add({}), target);
    EXPECT_EQ(target.hp(), before);
}

TEST_F(Damage, AnAccuracyBuffHelpsTheAttackerNotTheTarget) {
    Player& attacker = add({});
    Player& target = add({.enemy = true, .stats = {{UnitStat::Evasion, 10000}}});
    target.addBuff(buffOf(BuffType::Accuracy, 30000), nullptr);
    attackOf(attacker);
    // Set after attackOf, which fills the record. At this accuracy full evasion still wins, so the
    // target would be hurt only if its own tripled accuracy were counted for the attacker.
    attacker.m_damageInfo.m_accuracy = ratioOne;
    attacker.setHit(target, nullptr);
    EXPECT_EQ(target.hp(), 1000);

    attacker.addBuff(buffOf(BuffType::Accuracy, 20000), nullptr);
    hit(attacker, target);
    EXPECT_EQ(target.hp(), 900);
}

TEST_F(Damage, ReflectionCanKillAndLifeStealHealsOnlyInAttacks) {
    Player& mirror = add({.enemy = true, .stats = {{UnitStat::Reflect, 5000}}});
    Player& frail = add({.stats = {{UnitStat::Hp, 60}}});
    hit(frail, mirror);
    // Half of the 100 damage comes back, so 60 falls to 10 and the second hit kills the attacker.
    EXPECT_EQ(frail.hp(), 10);
    hit(frail, mirror);
    EXPECT_TRUE(frail.isDying());

    // A new target without reflection, so that the leech's health changes through life steal
    // alone.
    Player& prey = add({.enemy = true});
    Player& leech = add({.stats = {{UnitStat::Hp, 500}, {UnitStat::LifeSteal, 2500}}});
    hit(leech, prey);
    EXPECT_EQ(leech.hp(), 500);
    // The same hit heals only while the unit is in an attack motion: a quarter of 100 raises 500
    // to 525.
    leech.setMotion(Motion::Attack1);
    hit(leech, prey);
    EXPECT_EQ(leech.hp(), 525);
}

TEST_F(Damage, RebirthWorksOnceAndOnlyARealKillFiresKillHooks) {
    const BuffInfo rebirth = buffOf(BuffType::Rebirth, 5000);
    const BuffInfo rage = buffOf(BuffType::KillAttack, 20000);
    Player& attacker = add({.stats = {{UnitStat::Attack, 5000}}});
    Player& target = add({.enemy = true});
    target.m_buffHooks.add(rebirth);
    attacker.m_buffHooks.add(rage);

    hit(attacker, target);
    // The blow would have killed, but rebirth brings the target back with half of its 1000 health.
    // The attacker's kill hook must stay silent, as its factor of 1 shows.
    EXPECT_EQ(target.hp(), 500);
    EXPECT_EQ(attacker.m_buffFactor[BuffType::KillAttack], 1);
    hit(attacker, target);
    EXPECT_TRUE(target.isDying());
    EXPECT_EQ(attacker.m_buffFactor[BuffType::KillAttack], 2);
}

TEST_F(Damage, LowHpHooksFireOncePerDrop) {
    const BuffInfo guard = buffOf(BuffType::LowHpDefence, 20000);
    Player& attacker = add({});
    Player& target = add({.enemy = true, .stats = {{UnitStat::Hp, 400}}});
    target.m_buffHooks.add(guard);
    // Clears the buffs and sets the health so that a hit of 100 lands exactly on the wanted value.
    // The hook's memory of having fired is not cleared by this, which the sequence below relies
    // on.
    const auto firesAt = [&](int hpAfterHit) {
        target.initBuff();
        target.set(UnitStat::Hp, hpAfterHit + 100);
        hit(attacker, target);
        return target.m_buffFactor[BuffType::LowHpDefence] == 2;
    };
    // The hook needs less than 30 percent: 300 of 1000 does not fire, 299 does. A further hit at
    // low health stays silent, and only a hit that finds the unit above the limit, here at 500,
    // arms it again.
    EXPECT_FALSE(firesAt(300));
    EXPECT_TRUE(firesAt(299));
    EXPECT_FALSE(firesAt(200));
    EXPECT_FALSE(firesAt(500));
    EXPECT_TRUE(firesAt(200));
    EXPECT_FALSE(firesAt(500));
    // With no maximum there is no percentage to compare, so the hook must stay silent.
    target.set(UnitStat::MaxHp, 0);
    EXPECT_FALSE(firesAt(200));
}

TEST_F(Damage, TheMainHeroIsShelteredByTwoTeammatesAndOvertimeHurtsTheArmy) {
    Player& hero = add({.kind = DataKind::Hero});
    units->m_mainHero = &hero;
    Player& soldier = add({});
    battle.m_overtimeFactor = 2;
    // One teammate is not enough to shelter the hero, and the overtime factor doubles the 100 to
    // 200.
    hero.addDamage(-100);
    EXPECT_EQ(hero.hp(), 800);

    // The second teammate. From here on the hero takes nothing, the soldier takes the doubled
    // damage and the enemy the plain amount.
    add({});
    Player& zombie = add({.enemy = true});
    for (Player* unit : {&hero, &soldier, &zombie})
        unit->addDamage(-100);
    EXPECT_EQ(hero.hp(), 800);
    EXPECT_EQ(soldier.hp(), 800);
    EXPECT_EQ(zombie.hp(), 900);
}

TEST_F(Damage, TheEnemyGateStopsAtEachWave) {
    Player& gate = add({.enemy = true});
    units->m_enemyGate = &gate;
    auto& waves = battle.m_stageInfo.m_baseWaves;
    // For the gate, m_delay is a percentage of its health: 60 and 25 of 1000 make it stop at 600
    // and 250.
    waves[0] = {.m_active = true, .m_delay = 60};
    waves[1] = {.m_active = true, .m_delay = 25};

    for (const int stop : {600, 250}) {
        EXPECT_FALSE(gate.addDamage(-5000));
        // The second blow must do nothing, because reaching the stop made the gate invulnerable.
        // The exchange below reads that flag and clears it, so the next round can go on to the
        // next stop.
        EXPECT_FALSE(gate.addDamage(-5000));
        EXPECT_EQ(gate.hp(), stop);
        EXPECT_TRUE(std::exchange(gate.m_bInvulnerable, false));
    }
    EXPECT_TRUE(gate.addDamage(-5000));
    EXPECT_EQ(gate.hp(), 0);
}

TEST_F(Damage, TheWorldBossOnlyKeepsScore) {
    battle.m_stageInfo.m_mode = BattleMode::WorldBoss;
    Player& boss = add({.enemy = true});
    units->m_boss = &boss;
    EXPECT_FALSE(boss.addDamage(-tenTo(25)));
    boss.addDamage(-7);

    EXPECT_EQ(boss.hp(), 1000);
    // This holds the total from before the latest hit, while the best score already includes its 7
    // points.
    EXPECT_EQ(userData().m_worldBoss->m_prevDamage, tenTo(25));
    EXPECT_EQ(userData().get(UserStat::BestWorldBossDamage), tenTo(25) + 7);
}

TEST_F(Damage, AMeleeFrameHitsTheNearestFewAndKnocksDownThoseWhoDoNotResist) {
    setHit(fighter, zombieRow::attack1, hitFrame, AttackType::Normal, 2, AreaType::KnockDown);
    // The units are added farthest first, so choosing by list order instead of by distance would
    // hit the wrong two.
    Player& third = add({.x = 190, .enemy = true});
    Player& second = add({.x = 170, .enemy = true, .stats = {{UnitStat::ControlResist, ratioOne}}});
    Player& first = add({.x = 150, .enemy = true});
    fire(add({.x = 100}));

    EXPECT_EQ(first.m_motion, Motion::Down);
    EXPECT_EQ(second.m_motion, Motion::Idle);
    // Resistance spares the second unit the fall but not the damage.
    EXPECT_EQ(second.hp(), 900);
    EXPECT_EQ(third.hp(), 1000);
}

TEST_F(Damage, AnExplosionNeedsAnOpponentInReach) {
    setHit(fighter, zombieRow::attack1, hitFrame, AttackType::Explode);
    Player& bomb = add({.x = 500, .enemy = true});
    fire(bomb);
    EXPECT_FALSE(bomb.isDying());
    // The only change is an opponent 50 away, and now the same attack uses up the attacker itself.
    add({.x = 450});
    fire(bomb);
    EXPECT_TRUE(bomb.isDying());
}

TEST_F(Damage, PushesAndPullsSpareTheImmovable) {
    Player& attacker = add({.x = 500});
    Player& light = add({.x = 550, .enemy = true});
    Player& heavy = add({.x = 560, .enemy = true, .stats = {{UnitStat::PushResist, ratioOne}}});
    setHit(fighter, zombieRow::attack1, hitFrame, AttackType::Push);
    fire(attacker);
    // A push gives the unit a place to travel to, between 51 and 96 farther on, so the target
    // position is read. The pull below moves the unit at once, and there the position itself is
    // read.
    EXPECT_THAT(light.m_knockTargetX, AllOf(Ge(601), Le(646)));
    EXPECT_FALSE(heavy.m_bKnockBack);

    setHit(fighter, zombieRow::attack1, hitFrame, AttackType::Pull, 5);
    fire(attacker);
    EXPECT_EQ(light.m_pos.x, 400);
    EXPECT_EQ(heavy.m_pos.x, 560);
}

TEST_F(Damage, AHealFrameScalesAHugeAttack) {
    setHit(fighter, zombieRow::attack1, hitFrame, AttackType::Heal);
    setValue(fighter, zombieRow::attack1, hitFrame, FrameValue::AttackValue, 5000);
    Player& medic = add({.stats = {{UnitStat::Attack, tenTo(30)}}});
    // The huge maximum keeps the heal from being capped: half of 10 to the 30th is added to the
    // starting 1000.
    Player& patient = add({.stats = {{UnitStat::MaxHp, tenTo(40)}}});
    medic.m_attackTarget = &patient;
    fire(medic);
    EXPECT_EQ(patient.hp(), tenTo(29) * 5 + 1000);
}

TEST_F(Damage, AShotFliesToItsOpponentAndKeepsItsAttribute) {
    setHit(fighter, zombieRow::attack1, hitFrame, AttackType::StraightShot);
    addArea(fighter, zombieRow::attack1, hitFrame, AreaType::SpawnPoint, 10, 30);
    setValue(fighter, zombieRow::attack1, hitFrame, FrameValue::ProjectileSpeed, 10);
    ANIROW& shot = battle.m_bulletManager->m_ani->rows[0];
    shot = {.frames = {{}}};
    // The shot needs an area of its own to touch the target with; the spawn point above only sets
    // where it starts.
    addArea(battle.m_bulletManager->m_ani, 0, 0, AreaType::Plain, -10, 10);

    Player& target = add({.x = 600, .enemy = true, .stats = {{UnitStat::RangedResist, 15000}}});
    fire(add({.x = 100, .stats = {{UnitStat::Attribute, 1}}}));
    ASSERT_TRUE(runUntil([&] { return target.hp() < 1000; }));
    // Attribute 1 meets the ranged resistance, so 60 of 100 get through. A shot that lost its
    // attribute would take the full 100.
    EXPECT_EQ(target.hp(), 940);
}

TEST_F(Damage, FramesWithNobodyToHitOrNothingToSummonDoNoHarm) {
    Player& attacker = add({.x = 100, .kind = DataKind::Hero, .ani = addFighterAni("hero10")});
    // Goes one past Pull, so that a value without a named type is run as well.
    for (int type = 1; type <= static_cast<int>(AttackType::Pull) + 1; ++type) {
        setHit(attacker.m_ani, zombieRow::attack1, hitFrame, static_cast<AttackType>(type), 3);
        fire(attacker);
    }
    units->calDrawOrder();
    // Only the attacker itself is drawn, so no attack type has added a unit.
    EXPECT_EQ(units->m_drawCount, 1);
    EXPECT_EQ(attacker.hp(), 1000);
}

TEST(Summon, LastsAsLongAsItsSkillSaysAndForGoodWithoutOne) {
    // Uses a stage of its own because the summon needs the real tables and the animation they name
    // for it.
    test::BattleStage stage(test::Content::RealPack);
    stage.addFighterAni(tables().getStrData(army::firstStarter, 0));
    Player& caller = stage.add({.x = 500});
    SkillInfo skill;
    skill.set(SkillStat::Duration, 3000);
    // With a skill id the duration of 3000 becomes 3 seconds. Without one the lifetime is 0, which
    // stands for no limit, even though the duration is still set.
    for (const auto& [id, lifeTime] : {std::pair{firstId::activeSkill, 3.0f}, {noId, 0.0f}}) {
        skill.set(SkillStat::Id, id);
        caller.doScheduleGen(caller, army::firstStarter, {60, 0}, 4, &skill, false);
        Player* summon = stage.units->m_players[1];
        ASSERT_TRUE(summon);
        EXPECT_EQ(summon->m_pos.x, 560);
        EXPECT_EQ(summon->level(), 4);
        EXPECT_EQ(summon->m_lifeTime, lifeTime);
        // Frees slot 1, where the second round looks for its summon again.
        stage.units->removePlayer(summon);
    }
}

} // namespace
