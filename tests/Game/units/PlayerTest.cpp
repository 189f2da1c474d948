/*
 * Checks how units on a small test battlefield pick targets, play their motions, move, fight as
 * heroes and take over their spawn stats. A test adds units through the stage helpers, forces a
 * motion or state, advances the battle frame by frame, then reads the units' fields back. The
 * stage objects battle, units, g and fighter are shared by the units of a test, so changes to
 * speed, mode or animation rows affect units added later. Units that may be released during a run
 * are held by WeakPtr, while plain references serve those expected to stay. Player units advance
 * towards higher x and enemies towards lower x.
 */
#include "Game/battle/MapManager.h"
#include "Game/data/Ratio.h"
#include "Game/units/FXManager.h"
#include "Game/units/PlayerHero.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "tests/support/BattleStage.h"

#include <gmock/gmock.h>

using test::buffOf;
using testing::ElementsAre;
using testing::FloatEq;

namespace {

// Joins the test framework to the battle stage. The aliases below name the same class, so the
// tests get separate suite names yet share these helpers.
class Field : public testing::Test, public test::BattleStage {
protected:
    // Clears the wait between searches first. Without that, a second canAttack soon after the
    // first returns None whatever stands in reach.
    static Motion search(Player& unit) {
        unit.m_searchDelay = 0;
        return unit.canAttack();
    }
    // Advances the battle until the unit enters the motion, and returns false if it does not
    // happen in time. The reference is read throughout the run, so the unit must not be released
    // meanwhile.
    bool reaches(const Player& unit, Motion motion) {
        return runUntil([&] { return unit.m_motion == motion; });
    }
};

using Targeting = Field;
using Motions = Field;
using Movement = Field;

TEST_F(Targeting, ReachComparesTruncatedEnds) {
    const Player& unit = add({.x = 200});
    Player& other = add({.enemy = true});
    // The pairs pin both borders of the reach closely: 81 is in and 80.9 out, 319.9 is in and 320
    // out.
    for (const auto& [x, reached] : {std::pair{319.9f, true}, {320, false}, {81, true}, {80.9f, false}}) {
        other.m_pos.x = x;
        EXPECT_EQ(unit.reaches(*unit.slotReach(0), other), reached) << x;
    }
    other.m_pos.x = 335;
    // Scale widens the body that has to be touched. At 335 the target stands 15 beyond the first
    // miss at 320, yet at double size it is reached.
    other.m_scale = 2;
    EXPECT_TRUE(unit.reaches(*unit.slotReach(0), other));
}

TEST_F(Targeting, TakesTheHighestReadySlotAndTheFrontmostLivingOpponent) {
    Player& unit = add({.x = 100, .stats = {{UnitStat::Cooldown + 2, 1000}}});
    // For enemies the frontmost is the one with the smallest x. The unit at 190 has the least
    // health and the one at 150 is nearest but dying, so the choice must fall on 170.
    add({.x = 190, .enemy = true, .stats = {{UnitStat::Hp, 1}}});
    Player& front = add({.x = 170, .enemy = true});
    add({.x = 150, .enemy = true}).setMotion(Motion::Die);

    EXPECT_EQ(search(unit), Motion::Attack1);
    EXPECT_EQ(unit.m_attackTarget, &front);
    EXPECT_EQ(unit.canAttack(), Motion::None) << "searches are half a second apart";

    // Only the searching unit is advanced, so its opponents stay in place. The loop outlasts the
    // 1000 ms cool-down, after which Skill1 is ready and outranks Attack1.
    for (int frame = 0; frame < 61; ++frame)
        unit.procPlayer();
    EXPECT_EQ(search(unit), Motion::Skill1);
    // The search itself spends the slot it picks. No motion was set since the last call, yet
    // Skill1 is no longer offered and the lower slot takes over.
    EXPECT_EQ(search(unit), Motion::Attack1);
    // The targets are still in reach, so the None below comes from the battle state alone.
    battle.m_state = BattleState::EnemyBaseWave;
    EXPECT_EQ(search(unit), Motion::None);
}

TEST_F(Targeting, ASlotNeedsItsCooldownStatAndItsArea) {
    add({.x = 110, .enemy = true});
    // A cool-down of -1 switches the slot off, and the "bare" animation offers no attack area.
    // Either is enough to leave an opponent ten units ahead alone.
    EXPECT_EQ(search(add({.x = 100, .stats = {{UnitStat::Cooldown, -1}}})), Motion::None);
    EXPECT_EQ(search(add({.x = 100, .ani = addAni("bare")})), Motion::None);
}

TEST_F(Targeting, HeroesHoldTheirGroundWhileTheBasicAttackCoolsDown) {
    Player& hero = add({.x = 100, .kind = DataKind::Hero, .stats = {{UnitStat::Cooldown, 5000}}});
    Player& soldier = add({.x = 100, .stats = {{UnitStat::Cooldown, 5000}}});
    // With nobody in reach a hero is told to walk. Once it walks the answer is None, which here
    // means keep the current motion.
    EXPECT_EQ(search(hero), Motion::Walk);
    hero.setMotion(Motion::Walk);
    EXPECT_EQ(search(hero), Motion::None);
    add({.x = 150, .enemy = true});
    // An opponent is now in reach but the basic attack is still cooling down, so the hero stops
    // instead of walking on. The soldier gets no such order.
    EXPECT_EQ(search(hero), Motion::Idle);
    EXPECT_EQ(search(soldier), Motion::None);
}

TEST_F(Targeting, HealersLookForHurtTeammates) {
    Player& medic = add({.x = 100, .id = unitId::medic, .stats = {{UnitStat::Cooldown + 1, 0}, {UnitStat::Hp, 5}}});
    Player& mate = add({.x = 150});
    // The medic has just 5 health but has lost none of it, so low health by itself does not call
    // for healing.
    EXPECT_EQ(search(medic), Motion::None);
    // addDamage takes a signed change, and negative values hurt. One lost point is enough to make
    // the teammate a target.
    mate.addDamage(-1);
    EXPECT_EQ(search(medic), Motion::Attack2);
    EXPECT_EQ(medic.m_attackTarget, &mate);

    Player& shaman = add({.x = 200, .enemy = true, .id = unitId::zombieHealer});
    shaman.setMotion(Motion::Walk);
    // Two opponents stand ahead of it, but this unit only looks for teammates. Besides returning
    // None, the search sets the unit's own motion, here to Idle.
    EXPECT_EQ(search(shaman), Motion::None) << "it never attacks";
    EXPECT_EQ(shaman.m_motion, Motion::Idle);
    // A teammate further forward gives the healer someone to follow, so the search switches it to
    // Walk. Once that teammate is hurt, the search returns Attack1 instead.
    Player& ahead = add({.x = 90, .enemy = true});
    search(shaman);
    EXPECT_EQ(shaman.m_motion, Motion::Walk);
    ahead.addDamage(-1);
    EXPECT_EQ(search(shaman), Motion::Attack1);
}

TEST_F(Targeting, SchedulesSurviveBadRowsAndTooManyHits) {
    // Forty copies of a hit frame are more than a schedule can hold, so the count must stop at
    // maxHits. The row is padded before the unit is added because the schedule is read from it
    // right after.
    fighter->rows[zombieRow::attack1].frames.assign(40, *fighter->findFrame(zombieRow::attack1, 2));
    Player& unit = add({});
    EXPECT_EQ(unit.attackInfo(AttackIndex::Attack1).m_hitCount, ATTACKINFO::maxHits);
    // One row lies below the range and one far above it. Both must leave an empty schedule at row
    // 0, not the one set before.
    for (const int row : {-1, 500}) {
        unit.setAttackInfo(AttackIndex::Attack1, row);
        EXPECT_EQ(unit.attackInfo(AttackIndex::Attack1).m_hitCount, 0);
        EXPECT_EQ(unit.attackInfo(AttackIndex::Attack1).m_row, 0);
    }
}

TEST_F(Motions, EveryHitFrameLandsOncePerStrikeAtAnySpeed) {
    // Adds a hit on the very first frame to the one on frame 2. The strike then lands twice for
    // 100 each, so the target drops from 1000 to 800.
    setHit(fighter, zombieRow::attack1, 0, AttackType::Normal);
    // At 3.6 times the speed one step can pass several animation frames, and hits on the skipped
    // ones must still land, once each. The long cool-down and the disabled target keep other blows
    // out of the sum.
    for (const float speed : {1.0f, 3.6f}) {
        units->releasePlayer();
        g->m_speedFactor = speed;
        Player& unit = add({.x = 100, .stats = {{UnitStat::Cooldown, 60000}}});
        Player& target = add({.x = 190, .enemy = true, .stats = {{UnitStat::Cooldown, -1}}});
        unit.setMotion(Motion::Attack1);
        ASSERT_TRUE(reaches(unit, Motion::Walk));
        EXPECT_EQ(target.hp(), 800) << speed;
    }
}

TEST_F(Motions, AFightIsFoughtOutWithDrawingOffAndLeavesNoDrawingState) {
    g->setDraw(false);
    Player& soldier = add({.x = 100, .stats = {{UnitStat::Attack, 300}, {UnitStat::Look, 2}}});
    soldier.m_bAutoMove = true;
    // Held weakly because the loop below waits for the zombie to be released, not merely to die.
    const WeakPtr<Player> zombie = &add({.x = 700, .enemy = true});
    ASSERT_TRUE(runUntil([&] { return !zombie; }));

    EXPECT_LT(soldier.hp(), 1000);
    EXPECT_EQ(soldier.m_motion, Motion::Walk);
    // This state is shared through g, so anything a unit left changed here would leak into
    // whatever is drawn next.
    const AniState& state = g->m_aniState;
    EXPECT_TRUE(state.size == 1 && !state.flip && state.costume == 0 && !state.tint.active && g->m_alpha.value == 1);
}

TEST_F(Motions, EveryPassingMotionEnds) {
    using enum Motion;
    addArea(fighter, 11, 0, AreaType::Plain, -50, 50);
    for (const Motion motion :
         {Attack1, Attack2, ParasiteAttack, Down, Die, Skill1, Skill2, Gen, GenUnderGround, GenAirborne, GenOnScreen,
          GenZombieLab, GetOff, ZombieMerge, ZombieNewMerge, BossGen, Remove}) {
        units->releasePlayer();
        // Die, ZombieMerge and Remove release the unit in mid-run, so a plain reference would
        // dangle in the checks below.
        const WeakPtr<Player> unit = &add({.x = 500, .enemy = true});
        unit->setMotion(motion);
        EXPECT_TRUE(runUntil([&] { return !unit || isAnyOf(unit->m_motion, Idle, Walk); })) << static_cast<int>(motion);
        EXPECT_EQ(!unit, isAnyOf(motion, Die, ZombieMerge, Remove)) << static_cast<int>(motion);
        // A motion may make its unit untargetable for a while, but a survivor must be targetable
        // again once it ends.
        EXPECT_TRUE(!unit || !unit->m_bUntargetable);
    }
}

TEST_F(Motions, AKnockDownIgnoresRequestsButNotDeath) {
    Player& unit = add({});
    unit.setMotion(Motion::Down);
    // Both requests are dropped while the unit is down, even Die. Losing its health is what gets
    // through, and the next step then starts the death.
    unit.setMotion(Motion::Stun);
    unit.setMotion(Motion::Die);
    EXPECT_EQ(unit.m_motion, Motion::Down);
    unit.addDamage(-5000);
    step();
    EXPECT_TRUE(unit.isDying());
    EXPECT_EQ(unit.m_aniRow, soldierRow::die);

    // In a hero battle the rule differs: a direct Die request is accepted during a knock-down.
    battle.m_stageInfo.m_mode = BattleMode::HeroBattle;
    Player& duelist = add({});
    duelist.setMotion(Motion::Down);
    duelist.setMotion(Motion::Die);
    EXPECT_TRUE(duelist.isDying());
}

TEST_F(Motions, ASummonLeavesEvenIfItsTimeRanOutInAKnockDown) {
    const WeakPtr<Player> summon = &add({.x = 500});
    // The time runs out while the unit is still down. The summon must be gone within the limit of
    // 1 given to runUntil, so the expiry may not get lost in the knock-down.
    summon->m_lifeTime = 0.05f;
    summon->setMotion(Motion::Down);
    EXPECT_TRUE(runUntil([&] { return !summon; }, 1));
}

TEST_F(Motions, AFlyInWaitsForRoomForItsEffect) {
    // Fills the effect manager until it refuses another effect. The fly-in must then wait at its
    // first step, and go on once running effects have ended and made room.
    while (battle.m_fxManager->playOnce(nullptr, 0, {})) {
    }
    Player& unit = add({.x = 500, .enemy = true});
    unit.setMotion(Motion::GenOnScreen);
    step();
    EXPECT_TRUE(unit.m_motionStep == FlyInStep::Waiting);
    EXPECT_TRUE(reaches(unit, Motion::Walk));
}

TEST_F(Motions, AReusedUnitInheritsNothing) {
    Player& boss = add({.enemy = true});
    boss.m_bBossGauge = boss.m_bAutoMove = boss.m_bInvulnerable = true;
    boss.m_attackTarget = &add({});
    boss.addBuff(buffOf(BuffType::Ice, 0), nullptr);
    boss.setKnockBackForced(100, 1);
    // Sets up a unit that is already in use, with blank stats and no animation. Whatever was set
    // above has to be cleared by init itself.
    boss.init(PlayerInfo(), nullptr, {50, 0});

    EXPECT_FALSE(boss.m_bBossGauge || boss.m_bAutoMove || boss.m_bInvulnerable || boss.m_bKnockBack);
    EXPECT_FALSE(boss.m_attackTarget || boss.isFrozen() || boss.m_buff[0].m_bActive || boss.m_buffBanner.on);
    EXPECT_EQ(boss.attackInfo(AttackIndex::Attack1).m_hitCount, 0);

    // It has no animation now, and so no body.
    boss.set(UnitStat::Hp, 1);
    boss.setMotion(Motion::Walk);
    run(0.1f);
    // With no body to measure from, the message position falls back to the unit's screen position.
    EXPECT_EQ(boss.getMsgPos(), boss.m_screenPos);
}

TEST_F(Motions, AZombieThatPassedTheHeroTurnsAndHurries) {
    units->m_mainHero = &add({.x = 1000, .kind = DataKind::Hero});
    // At 860 the zombie is 140 past the hero and keeps going. At 840 it is 160 past, which makes
    // it turn and walk at 1.5 times its speed.
    Player& zombie = add({.x = 860, .enemy = true});
    zombie.m_bFlip = false;
    zombie.m_bCanTurn = true;
    step();
    EXPECT_FALSE(zombie.m_bFlip);
    zombie.m_pos.x = 840;
    step();
    EXPECT_TRUE(zombie.m_bFlip);
    EXPECT_EQ(zombie.m_buffFactor[BuffType::Speed], 1.5f);
}

TEST_F(Movement, UnitsBehindTheMainHeroCatchUp) {
    units->m_mainHero = &add({.x = 1000, .kind = DataKind::Hero});
    Player& behind = add({.x = 100});
    Player& ahead = add({.x = 1100});
    Player& zombie = add({.x = 2900, .enemy = true});
    for (Player* unit : {&behind, &ahead, &zombie})
        unit->setMotion(Motion::Walk);
    run(1);
    // In one second the unit behind the hero covers 300, twice the 150 walked by the one ahead and
    // by the zombie.
    EXPECT_NEAR(behind.m_pos.x, 400, 0.1);
    EXPECT_NEAR(ahead.m_pos.x, 1250, 0.1);
    EXPECT_NEAR(zombie.m_pos.x, 2750, 0.1);
}

TEST_F(Movement, BlockersStopTheLivingFromBothSidesButNeverThemselves) {
    Player& wall = add({.x = 500, .enemy = true});
    units->m_enemyBlockers = {&wall};
    // setPos returns nothing about being stopped, so the resulting x is read back. A unit blocked
    // by the wall at 500 ends 20 short of it, at 480 or 520 depending on its side.
    const auto endsAt = [](Player& unit, float x) {
        unit.setPos(x, 0);
        return unit.m_pos.x;
    };
    EXPECT_EQ(endsAt(add({.x = 400}), 900), 480);
    EXPECT_EQ(endsAt(add({.x = 600}), 100), 520);
    // The wall holds back living opponents only: a base, a unit of its own side and a dying unit
    // reach the place they were sent to.
    EXPECT_EQ(endsAt(add({.x = 400, .kind = DataKind::Base}), 900), 900);
    EXPECT_EQ(endsAt(add({.x = 600, .enemy = true}), 100), 100);
    Player& dying = add({.x = 400});
    dying.setMotion(Motion::Die);
    EXPECT_EQ(endsAt(dying, 900), 900);

    // Even while confused the wall can move 5 units, well within its own edge, because it does not
    // count as a blocker to itself.
    wall.addBuff(buffOf(BuffType::Confuse, 0), nullptr);
    EXPECT_EQ(endsAt(wall, 505), 505);
}

TEST_F(Movement, TheMapHoldsEachSideAtItsOwnEnd) {
    struct Case {
        bool enemy;
        bool mainHero;
        float to;
        float end;
        bool removed;
    };
    // The map runs from 0 to 3000. Each side is held at the end it comes from and removed past the
    // far one, except the main hero, who is held at 3000. Enemies get a margin of 100: -100 is
    // still allowed and -101 removes them.
    for (const Case& c : {Case{false, false, -50, 0, false},
                          {false, false, 3001, 3001, true},
                          {false, true, 3001, 3000, false},
                          {true, false, 3001, 3000, false},
                          {true, false, -100, -100, false},
                          {true, false, -101, -101, true}}) {
        Player& unit = add({.x = 500, .enemy = c.enemy});
        units->m_mainHero = c.mainHero ? &unit : nullptr;
        unit.setPos(c.to, 0);
        EXPECT_EQ(unit.m_pos.x, c.end);
        EXPECT_EQ(unit.m_bRemove, c.removed) << c.to;
    }
}

TEST_F(Movement, AForcedMoveGoesAgainstTheAdvanceAndThenEnds) {
    Player& soldier = add({.x = 500});
    Player& zombie = add({.x = 2000, .enemy = true});
    for (Player* unit : {&soldier, &zombie}) {
        unit->setMotion(Motion::Walk);
        unit->setKnockBackForced(200, 5);
    }
    // Half a second carries both units 200 backwards, to 300 and 2200. In the next second they
    // walk forwards again at 150, to 450 and 2050. The tolerances absorb the frames around the
    // change.
    run(0.5f);
    EXPECT_NEAR(soldier.m_pos.x, 300, 3);
    EXPECT_NEAR(zombie.m_pos.x, 2200, 3);
    run(1);
    EXPECT_NEAR(soldier.m_pos.x, 450, 6);
    EXPECT_NEAR(zombie.m_pos.x, 2050, 6);
}

TEST_F(Movement, AUnitTooCloseToTheFrontStepsBack) {
    add({.x = 520, .enemy = true, .stats = {{UnitStat::Cooldown, -1}}});
    Player& soldier = add({.x = 510, .stats = {{UnitStat::Cooldown, -1}}});
    soldier.setMotion(Motion::Walk);
    run(1);
    // The soldier starts 10 from the enemy and retreats until it is 48 away. It does so without
    // turning round, and with both attacks switched off the distance is the sole cause.
    EXPECT_NEAR(soldier.m_pos.x, 520 - 48, 6);
    EXPECT_FALSE(soldier.m_bFlip);
}

TEST_F(Movement, OneBlockerStopsAUnitAtItsEdge) {
    Player& unit = add({.x = 500});
    const Player& wall = add({.x = 600, .enemy = true});
    // canChangePos only answers when the way is free and leaves the unit where it is. When blocked
    // it also moves the unit to the wall's edge, 600 - 20 = 580.
    EXPECT_TRUE(unit.canChangePos(&wall, 570));
    EXPECT_EQ(unit.m_pos.x, 500);
    EXPECT_FALSE(unit.canChangePos(&wall, 590));
    EXPECT_EQ(unit.m_pos.x, 580);
}

TEST_F(Motions, ALeaperWithNobodyAheadStaysWhereItIs) {
    Player& leaper = add({.x = 500, .enemy = true, .id = unitId::leaper});
    // With walking speed at 0, a change of x could only come from the leap itself.
    leaper.m_walkSpeed = 0;
    leaper.setMotion(Motion::Attack2);
    ASSERT_TRUE(reaches(leaper, Motion::Walk));
    EXPECT_EQ(leaper.m_pos.x, 500);
}

TEST_F(Targeting, TheModeDecidesHowOftenUnitsSearchAndWhetherSkillsShelterHeroes) {
    struct Case {
        BattleMode mode;
        bool everyFrame;
        bool duel;
    };
    using enum BattleMode;
    // The two flags are independent: unit battles and NoCannon search every frame but are not
    // duels. In a duel a hero in the middle of a skill can be hurt and killed, elsewhere it is
    // shielded from both.
    for (const auto& [mode, everyFrame, duel] : {Case{NormalStage, false, false},
                                                 {HeroBattle, true, true},
                                                 {UnitBattle, true, false},
                                                 {NoCannon, true, false},
                                                 {NoGauges, true, true},
                                                 {Skirmish, true, true}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        battle.m_stageInfo.m_mode = mode;
        Player& attacker = add({.enemy = true});
        search(attacker);
        EXPECT_EQ(attacker.m_searchDelay == 0, everyFrame);

        Player& caster = add({.kind = DataKind::Hero});
        caster.setMotion(Motion::Skill1);
        // The motion was set directly instead of through doSkill, so the lock that belongs to a
        // running skill is put on by hand.
        caster.m_bCanChangeMotion = false;
        attacker.setHit(caster, nullptr);
        EXPECT_EQ(caster.hp() < caster.maxHp(), duel);
        caster.setMotion(Motion::Die);
        EXPECT_EQ(caster.isDying(), duel);
    }
}

// Adds a main hero with a basic attack, a finisher and a two-second combo period. The hero member
// is created after the stage base and before the constructor body, which relies on both.
class Hero : public Field {
protected:
    Hero() {
        units->m_mainHero = &hero;
        hero.m_comboPeriod = hero.m_comboTimer = 2;
        // The hits go into the rows before setAttackInfo is called, because the schedules are
        // built from those rows.
        for (const int row : {heroRow::attack1, heroRow::finisher})
            setHit(fighter, row, 2, AttackType::Normal);
        hero.setAttackInfo(AttackIndex::Attack1Open, 0);
        hero.setAttackInfo(AttackIndex::Attack1, heroRow::attack1);
        hero.setAttackInfo(AttackIndex::Finisher, heroRow::finisher);
    }

    // Places a skill in the hero's first slot, using the hero's own storage. Rates count 10000 as
    // one, so 20000 doubles the basic 100 to 200 per strike.
    void learn(int id, int durationMs = 0) {
        SkillInfo& skill = hero.m_skill[0];
        skill.set(SkillStat::Id, id);
        skill.set(SkillStat::Damage, 20000);
        skill.set(SkillStat::Duration, durationMs);
        hero.m_heroSkill[0] = &skill;
    }
    // Stands within the hero's reach and never strikes back, so its lost health counts the hero's
    // hits.
    Player& addDummy() { return add({.x = 590, .enemy = true, .stats = {{UnitStat::Cooldown, -1}}}); }

    PlayerHero& hero = addAs<PlayerHero>({.x = 500, .id = 1, .kind = DataKind::Hero});
};

TEST_F(Hero, ThreeBasicHitsLeadToAFinisher) {
    const Player& dummy = addDummy();
    // The run stops as Attack3 begins, before the finisher lands: three basic hits have taken 300.
    // The finisher takes another 100 and empties the gauge.
    ASSERT_TRUE(reaches(hero, Motion::Attack3));
    EXPECT_EQ(dummy.hp(), 700);
    ASSERT_TRUE(reaches(hero, Motion::Attack1));
    EXPECT_EQ(dummy.hp(), 600);
    EXPECT_EQ(hero.m_comboGauge, 0);
}

TEST_F(Hero, TheComboDrainsWithTimeAndWithSkills) {
    hero.m_comboGauge = 3;
    // Just over one combo period passes, which costs one point. After that each skill request
    // costs one more, and the gauge stops at 0.
    run(2.1f);
    EXPECT_EQ(hero.m_comboGauge, 2);
    for (const float left : {1, 0, 0}) {
        hero.canEtcAttack(Motion::Skill1);
        EXPECT_EQ(hero.m_comboGauge, left);
    }
}

TEST_F(Hero, ASkillStrikesOnceAndCannotBeInterrupted) {
    learn(firstId::activeSkill);
    const Player& dummy = addDummy();
    ASSERT_TRUE(hero.doSkill(0));
    hero.setMotion(Motion::Stun);
    EXPECT_EQ(hero.m_motion, Motion::Skill1);
    ASSERT_TRUE(reaches(hero, Motion::Walk));
    EXPECT_EQ(dummy.hp(), 800);
}

TEST_F(Hero, ARefusedSkillChangesNothing) {
    g->setAniPause(true);
    // Slot 2 is used so that an index stored despite the refusal would differ from the initial 0
    // checked below.
    EXPECT_FALSE(hero.doSkill(2));
    g->setAniPause(false);
    hero.setMotion(Motion::Stun);
    EXPECT_FALSE(hero.doSkill(2));
    EXPECT_TRUE(hero.m_bCanChangeMotion && !hero.m_bShowSkillName && hero.m_skillIndex == 0);
}

TEST_F(Hero, AChannelledSkillProtectsOnlyWhileItLasts) {
    learn(skillId::channelled, 700);
    const Player& dummy = addDummy();
    hero.doSkill(0);
    ASSERT_TRUE(runUntil([&] { return hero.m_bInvulnerable; }));
    ASSERT_TRUE(reaches(hero, Motion::Walk));
    // The channel strikes three times within its 700 ms: 1000 - 3 * 200 = 400.
    EXPECT_EQ(dummy.hp(), 400);
    EXPECT_FALSE(hero.m_bInvulnerable);

    hero.doSkill(0);
    ASSERT_TRUE(runUntil([&] { return hero.m_bInvulnerable; }));
    // Lifts the skill's lock so that the motion can be changed early. Protection has to end on
    // this path too, not only when the channel runs out.
    hero.m_bCanChangeMotion = true;
    hero.setMotion(Motion::Idle);
    EXPECT_FALSE(hero.m_bInvulnerable);
}

TEST_F(Hero, AUnitBattleKeepsTheHeroAndTheBossFromTheFarEnds) {
    battle.m_stageInfo.m_mode = BattleMode::UnitBattle;
    Player& boss = add({.x = 1000, .enemy = true});
    units->m_boss = &boss;
    // The push would carry the boss to 0, but it is stopped at half of m_centerX.
    boss.setAddPos(-1000);
    EXPECT_EQ(boss.m_pos.x, g->m_centerX / 2);

    hero.m_bAutoMove = true;
    // Written straight to the field, so the limits in setPos do not apply and the hero starts
    // close to the far end. There it must stop although it moves by itself.
    hero.m_pos.x = mapWidth - 50;
    hero.setMotion(Motion::Walk);
    step();
    EXPECT_EQ(hero.m_motion, Motion::Idle);
}

TEST_F(Hero, WalksAndThrowsThoughThereIsNoRoomForEffects) {
    addAni("hero2_FX");
    learn(skillId::thrownEffect);
    hero.m_effectAni = fighter;
    // Uses up the room for effects before the skill starts. The throw must still run to its end,
    // and walking must still count its dust.
    while (battle.m_fxManager->addFX(FXKind::Normal, fighter, 0, 100, rt::Vec2{100, 0}, 1, false)) {
    }
    ASSERT_TRUE(hero.doSkill(0));
    ASSERT_TRUE(reaches(hero, Motion::Walk));
    EXPECT_TRUE(runUntil([&] { return hero.m_dustCount > 1; }));
}

TEST_F(Hero, TheMainHeroStaysWhereItFellAndLosesTheStage) {
    // A second hero that is not the main one: it is removed after its death and the battle goes
    // on.
    const WeakPtr<Player> other = &addAs<PlayerHero>({.kind = DataKind::Hero});
    other->addDamage(-5000);
    ASSERT_TRUE(runUntil([&] { return !other; }));
    EXPECT_TRUE(battle.isPlaying());

    hero.addDamage(-5000);
    step();
    EXPECT_FLOAT_EQ(g->m_speedFactor, 1.6f * GameManager::slowMotion) << "the fall is shown slowly";
    // Long enough for the slowed fall to finish. The stage is lost by then, but the main hero is
    // still on the field.
    run(10);
    EXPECT_EQ(battle.state(), BattleState::Lost);
    EXPECT_TRUE(hero.isDying() && !hero.m_bRemove);
}

TEST_F(Hero, InATutorialTheMainHeroFallsLikeAnyOtherUnit) {
    // With the tutorial focus on, the same death neither ends the battle nor slows it down. The
    // unit's own ticker runs at 0.9 instead.
    g->m_tutorialFocus.on = true;
    const float speed = g->m_speedFactor;
    hero.addDamage(-5000);
    step();
    EXPECT_TRUE(hero.isDying());
    EXPECT_TRUE(battle.isPlaying());
    EXPECT_EQ(g->m_speedFactor, speed);
    EXPECT_FLOAT_EQ(hero.m_ticker.speed, 0.9f);
    g->m_tutorialFocus.on = false;
}

} // namespace

namespace {

using Lifecycle = Field;

// Initialises a unit from the listed stats alone, without the defaults that add brings. It can be
// called again on the same unit, and init then replaces the earlier values.
Player& spawnFrom(Player& unit, const test::Stats& stats, VXAnimationInfo* ani) {
    PlayerInfo info;
    for (const auto& [stat, value] : stats)
        info.set(stat, value);
    unit.init(info, ani, {});
    return unit;
}

} // namespace

TEST_F(Lifecycle, ASpawnTakesItsRatesSizeAndResistanceFactorsFromItsStats) {
    using enum UnitStat;
    Player unit;
    spawnFrom(unit,
              {{Size, 10000},
               {MoveSpeed, 5000},
               {AttackSpeed, 20000},
               {Reflect, 2500},
               {LifeSteal, 100},
               {SelfStun, 10000},
               {MeleeResist, 10000},
               {RangedResist, 19000},
               {MagicResist, 30000}},
              fighter);
    EXPECT_FLOAT_EQ(unit.m_scale, 0.9f);
    EXPECT_FLOAT_EQ(unit.m_walkSpeed, 0.5f);
    // The stat is a bonus on top of the normal rate: 1 + 20000 / 10000 = 3. Both tickers take the
    // same speed.
    EXPECT_FLOAT_EQ(unit.m_attackSpeed, 3);
    EXPECT_FLOAT_EQ(unit.m_ticker.speed, 3);
    EXPECT_FLOAT_EQ(unit.m_subTicker.speed, 3);
    EXPECT_FLOAT_EQ(unit.m_reflectRate, 0.25f);
    EXPECT_FLOAT_EQ(unit.m_lifeStealRate, 0.01f);
    EXPECT_FLOAT_EQ(unit.m_selfStunRate, 1);
    // A factor is 2 minus the resistance rate, with a floor of 0.1. So 10000 gives 1, 19000 gives
    // 0.1, and 30000 stays at 0.1 instead of going negative. No resistance gives 2.
    EXPECT_THAT(unit.m_resistFactor, ElementsAre(FloatEq(1), FloatEq(0.1f), FloatEq(0.1f)));

    spawnFrom(unit, {}, fighter);
    EXPECT_THAT(unit.m_resistFactor, ElementsAre(2, 2, 2));
    EXPECT_FALSE(unit.m_bUntargetable);
    spawnFrom(unit, {{Id, unitId::subGate}}, fighter);
    EXPECT_TRUE(unit.m_bUntargetable);
}

TEST_F(Lifecycle, ASlotCoolsDownFromItsStatOnlyWhenTheArtGivesItAReach) {
    using enum UnitStat;
    const test::Stats cooldowns{{Cooldown, 0}, {Cooldown + 1, -1}, {Cooldown + 2, 1500}, {Cooldown + 3, 500}};
    Player unit;
    spawnFrom(unit, cooldowns, fighter);
    // Being off and being done are different: 0 is done at once, -1 is not running at all, and
    // 1500 runs for 1.5 seconds.
    EXPECT_TRUE(unit.getDoneDelay(UnitTimer::Attack1)) << "a cool-down of 0 is ready at once";
    EXPECT_FALSE(unit.isDelayOn(UnitTimer::Attack2));
    EXPECT_TRUE(unit.isDelayOn(UnitTimer::Skill1));
    EXPECT_FLOAT_EQ(unit.getDelay(UnitTimer::Skill1), 1.5f);
    EXPECT_FALSE(unit.getDoneDelay(UnitTimer::Skill1));

    spawnFrom(unit, cooldowns, addAni("bare"));
    // Relies on the timers of the attack slots being consecutive, starting at Attack1.
    for (int slot = 0; slot < Player::attackSlotCount; ++slot)
        EXPECT_FALSE(unit.isDelayOn(UnitTimer::Attack1 + slot)) << slot;
}

TEST_F(Lifecycle, OnlyTheWholeNamesOfSomeBossesDrawTheirAttackRows) {
    // The last three names are one character too long or too short, so a comparison by prefix
    // would wrongly accept some of them.
    const std::pair<std::string_view, Motion> names[] = {{"boss01", Motion::Skill1},  {"boss00", Motion::Skill1},
                                                         {"boss03", Motion::Attack2}, {"zombie_59", Motion::Attack2},
                                                         {"boss011", Motion::None},   {"boss0", Motion::None},
                                                         {"zombie_5", Motion::None}};
    for (const auto& [name, motion] : names) {
        Player unit;
        spawnFrom(unit, {}, addAni(name));
        EXPECT_EQ(unit.m_randomAttack.motion, motion) << name;
    }
}

TEST_F(Lifecycle, ATimerOffOrRunOutStaysSoUntilItIsRefilled) {
    Player unit;
    unit.setDelay(UnitTimer::Stun, -1, true);
    EXPECT_FALSE(unit.isDelayOn(UnitTimer::Stun));
    EXPECT_FALSE(unit.delayProc(UnitTimer::Stun));
    EXPECT_FALSE(unit.getDoneDelay(UnitTimer::Stun));

    // One and a half frames: the first call leaves half a frame, and the second uses it up. Later
    // calls keep reporting the end while the remaining time rests at 0.
    unit.setDelay(UnitTimer::Stun, frameTime * 1.5f);
    EXPECT_FALSE(unit.delayProc(UnitTimer::Stun));
    g->m_speedFactor = 4;
    EXPECT_FALSE(unit.getDoneDelay(UnitTimer::Stun)) << "the battle's speed does not hurry a timer";
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(unit.delayProc(UnitTimer::Stun)) << frame;
    EXPECT_EQ(unit.getDelay(UnitTimer::Stun), 0);
    // Refills the timer with the length last set, so callers need not pass it again.
    unit.resetDelay(UnitTimer::Stun);
    EXPECT_FLOAT_EQ(unit.getDelay(UnitTimer::Stun), frameTime * 1.5f);
    EXPECT_FALSE(unit.getDoneDelay(UnitTimer::Stun));
}

namespace {

// The same stage, set up with the RealPack content.
class RealField : public testing::Test, public test::BattleStage {
protected:
    RealField() : BattleStage(test::Content::RealPack) {}
};

} // namespace

TEST_F(RealField, AMapMarkerNeedsALaneToStandOn) {
    Player& unit = add({.x = 100});
    for (const auto& [length, marked] : {std::pair{mapWidth, true}, {0.0f, false}}) {
        battle.m_mapManager->m_mapWidth = length;
        // Starts a new frame so that sprites drawn in the first round are not counted in the
        // second.
        nextFrame();
        unit.drawMapPos();
        EXPECT_EQ(g->m_spriteCount > 0, marked) << length;
    }
}
