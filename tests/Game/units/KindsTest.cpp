/*
 * Drives the special unit kinds through short simulated battles and checks what each one does to
 * the field. The fixture registers shared art, writes small unit tables in memory and loads them,
 * so enemies can be created by id; other units are built directly by class. A test then forces a
 * motion, a position or a timer, lets frames pass with run or runUntil, and reads the result from
 * the unit, from the lists of its manager or from the battle state. Time limits are set closely
 * around the expected moment, so a pair of checks usually pins an event between two times. Art
 * rows and hit areas have to be prepared before the frames that play them.
 */
#include "Game/data/UserDataManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/kinds/PlayerBossTruck.h"
#include "Game/units/kinds/PlayerCop.h"
#include "Game/units/kinds/PlayerElectricZone.h"
#include "Game/units/kinds/PlayerEventZombieGate.h"
#include "Game/units/kinds/PlayerFanZombie.h"
#include "Game/units/kinds/PlayerHuman.h"
#include "Game/units/kinds/PlayerItem.h"
#include "Game/units/kinds/PlayerMine.h"
#include "Game/units/kinds/PlayerPhoneBooth.h"
#include "Game/units/kinds/PlayerPierrot.h"
#include "Game/units/kinds/PlayerSchoolBus.h"
#include "Game/units/kinds/PlayerTruck.h"
#include "Game/units/kinds/PlayerTurret.h"
#include "Game/units/kinds/PlayerWall.h"
#include "Game/units/kinds/PlayerWolf.h"
#include "Game/units/kinds/PlayerZombieTanker.h"
#include "Game/units/kinds/Street.h"
#include "content/tables/base_unit.h"
#include "content/tables/zombie.h"
#include "tests/support/BattleStage.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int walker = 10001;
constexpr int bossTruck = unitId::bossTrucks.front();
const test::Stats sturdy{{UnitStat::Hp, 1'000'000}, {UnitStat::MaxHp, 1'000'000}};
// Hp equals MaxHp here, as countHits takes a gap between the two for a hit. A million points let a
// target survive a long beating without dying in the middle of a test.
const test::Stats harmless{{UnitStat::Hp, 1'000'000}, {UnitStat::MaxHp, 1'000'000}, {UnitStat::Cooldown, -1}};

// Whatever is spawned from the tables has the fighter's art, and stands still.
class Kinds : public testing::Test, public test::BattleStage {
protected:
    // The art is registered before the tables are filled, because each row names "spawned" as its
    // animation. Level and enemy factor are set to 1 to keep spawned units at plain values.
    Kinds() {
        using namespace unitId;
        userData().m_options.zoomIn = false;
        battle.m_stageInfo.set(StageStat::EnemyLevel, 1);
        battle.m_stageInfo.m_enemyFactor = 1;
        for (const char* name : {"help", "human_00", "human_01"})
            addAni(name);
        tableArt = addFighterAni("spawned");
        // Brings the art to 42 rows, 0 to 41, with copies of row 1 for those it lacks. This comes
        // before the loop below, so that the copies lose their walk step too.
        tableArt->rows.resize(42, tableArt->rows[1]);
        for (ANIROW& row : tableArt->rows) {
            for (ANIFRAME& frame : row.frames)
                frame.values[static_cast<int>(FrameValue::WalkStep)] = 0;
        }
        fill(tables().m_zombie, {walker, turnedCitizen, truck, carrier, carrierPiece, stowaway, bossTruck, eventGate,
                                 subGate, enemyGate, zombieWall, dropStone, egg, spider, infectedCitizen, worldBoss});
        fill(tables().m_baseUnit, {cannon});
    }

    // Writes one row of 40 cells per id and loads it at once. Both calls use the same asset path,
    // so a table has to be loaded before the next call puts other rows there. The id goes through
    // the zombie column for base units as well, which relies on both tables keeping it in the same
    // place.
    void fill(VXExcel& table, std::initializer_list<int> ids) {
        test::IntRows ints;
        for (const int id : ids) {
            auto& row = ints.emplace_back(40);
            row[table::zombie::id] = id;
            // Base units have their own column layout, so the zombie columns further down must not
            // be written into their rows.
            if (dataKindOf(id) == DataKind::Base) {
                row[table::baseUnit::hp] = 100;
                continue;
            }
            row[table::zombie::size] = row[table::zombie::moveSpeed] = 10'000;
            row[table::zombie::hp] = row[table::zombie::attack] = 100;
            row[table::zombie::cooldown2] = row[table::zombie::cooldown3] = row[table::zombie::cooldown4] = -1;
        }
        assets.add("res/Data/units.dat", test::numericTable(ints, test::TextRows(ints.size(), {"spawned"})));
        table.load("units");
    }

    // The id needs a row in the tables, since the result of addEnemy is dereferenced unchecked.
    // The cast is to a reference, so asking for the wrong Kind throws std::bad_cast and fails the
    // test instead of handing back a bad pointer.
    template <typename Kind = Player>
    Kind& spawn(int id, float x, int level = 1) {
        Player& unit = *units->addEnemy(id, level, 1);
        unit.m_pos.x = x;
        return dynamic_cast<Kind&>(unit);
    }

    // Sets the manager's link by hand, because a unit made with add is otherwise just another
    // fighter and not the one that booths, citizens and items look for.
    Player& addMainHero(float x) {
        Player& hero = add({.x = x, .stats = harmless});
        units->m_mainHero = &hero;
        return hero;
    }

    // Empty slots of m_players are null and have to be skipped. The result keeps slot order, which
    // the callers that use front and back depend on.
    std::vector<Player*> onField(std::initializer_list<int> ids) const {
        std::vector<Player*> found;
        std::ranges::copy_if(units->m_players, std::back_inserter(found),
                             [&](const Player* unit) { return unit && std::ranges::count(ids, unit->id()) > 0; });
        return found;
    }

    std::vector<Player*> passengers() const {
        return onField({unitId::carrier, unitId::carrierPiece, unitId::stowaway});
    }

    // Watches through a weak pointer, so both ends count: the unit flagged for removal and the
    // unit already gone. False means that the time ran out first, which tests use to prove that
    // something is still there.
    bool leaves(Player& unit, float seconds = 10) {
        const WeakPtr<Player> watched = &unit;
        return runUntil([&] { return !watched || watched->m_bRemove; }, seconds);
    }

    // Counts the checks at which hp is below its maximum and refills it each time, so two blows
    // between the same two checks count as one. The condition returns false on purpose, to use up
    // the whole time. Damage from before the call counts as a first hit.
    int countHits(Player& victim, float seconds) {
        int hits = 0;
        runUntil(
            [&] {
                hits += victim.hp() < victim.maxHp();
                victim.set(UnitStat::Hp, victim.maxHp());
                return false;
            },
            seconds);
        return hits;
    }

    VXAnimationInfo* tableArt = nullptr;
};

TEST_F(Kinds, TruckUnloadsOneMoreThanItsCountAndDrivesOff) {
    // Each case pairs a level with the number of zombies unloaded at the stop. Levels 10 and 20
    // both give 8, so the number does not go on growing with the level.
    for (const auto& [level, unloads] : {std::pair{0, 6}, {10, 8}, {20, 8}}) {
        // Clears the previous round's passengers, which would otherwise be counted again.
        units->releasePlayer();
        Player& truck = spawn(unitId::truck, 2000, level);
        run(4.9f);
        EXPECT_EQ(truck.m_motion, Motion::Walk) << "with no hero to stop for, it drives for five seconds";
        ASSERT_TRUE(runUntil([&] { return truck.m_motion == Motion::Remove; }));
        const auto zombies = passengers();
        // The level tells the two groups apart: those unloaded at the stop are five levels above
        // the truck, those dropped on the way share its level. For a truck of level 10, eight have
        // level 15 and at least one has level 10.
        EXPECT_EQ(std::ranges::count(zombies, level + 5, &Player::level), unloads);
        EXPECT_GE(std::ranges::count(zombies, level, &Player::level), 1) << "one more drops off every second";
        EXPECT_TRUE(leaves(truck));
    }
}

TEST_F(Kinds, TruckShowsTheZombieThatComesOutNext) {
    constexpr int zombieObject = 26;
    auto& truck = spawn<PlayerTruck>(unitId::truck, 2000);
    truck.addGenAni(); // The row has no such object yet.

    tableArt->params.resize(1);
    // Objects are found by index, so index 26 needs a list of 27.
    for (ANIFRAME& frame : tableArt->rows[TruckCargo::unloadingRow].frames)
        frame.objects.resize(zombieObject + 1);
    truck.addGenAni();
    const VXAniObjInfo& shown = *tableArt->findObject(TruckCargo::unloadingRow, 2, zombieObject);
    EXPECT_EQ(shown.kind, AniObjKind::Linked);
    // Each table row uses the same art, so the expected animation is "spawned" whichever zombie is
    // next.
    EXPECT_EQ(tableArt->subSlots[shown.list], g->findAnimationIdx("spawned"));
    EXPECT_EQ(shown.stored.position.y, truck.m_genOffsetY);

    // Fills the name list to its limit, so that the next call finds no room for another linked
    // animation and has to fall back to entry 0.
    tableArt->subNames.resize(VXAnimationInfo::maxSubAnimations);
    truck.addGenAni();
    EXPECT_EQ(shown.list, 0) << "a full list has no spare entry";
    tableArt->subNames.clear();
}

TEST_F(Kinds, NothingPullsTheDeadOutOfTheirDeathOrStunsATruck) {
    // Trucks refuse both motions outright: the call returns with the motion unchanged or set to
    // something else, but not to the one asked for.
    for (Player* unit : {&spawn(unitId::truck, 2000), &spawn(bossTruck, 2000)}) {
        for (const Motion motion : {Motion::Stun, Motion::Down}) {
            unit->setMotion(motion);
            EXPECT_NE(unit->m_motion, motion);
        }
    }
    units->addBarricade(unitId::enemyGate, 1, true);
    spawn(unitId::dropStone, 1000);
    spawn(unitId::subGate, 1000);
    spawn(unitId::eventGate, 1000);
    // Goes over the whole field, so the two trucks from above are tested along with the gates and
    // the stone. Down after Die must not win, or a dead unit would get up again.
    for (Player* unit : units->m_players) {
        if (unit) {
            unit->setMotion(Motion::Die);
            unit->setMotion(Motion::Down);
            EXPECT_TRUE(unit->isDying()) << unit->id();
        }
    }
}

TEST_F(Kinds, KnockDownMakesNobodyImmortal) {
    // The list type is spelled out because the pointers are to different classes, from which no
    // common type could be deduced.
    for (Player* unit : std::initializer_list<Player*>{
             &addAs<PlayerZombieTanker>({.enemy = true}), &spawn(unitId::egg, 2000), &addAs<PlayerTurret>({}),
             &addAs<PlayerWall>({}), &addAs<PlayerPhoneBooth>({}), &addAs<PlayerSchoolBus>({.x = 1000})}) {
        unit->setMotion(Motion::Down);
        // Hp is emptied while the unit is down. One step must be enough to start its death; a unit
        // that ignored this in Down would stay on the field with no hp.
        unit->set(UnitStat::Hp, 0);
        step();
        EXPECT_TRUE(unit->isDying()) << typeid(*unit).name();
    }
}

TEST_F(Kinds, EventGateLetsOutItsWaveHardenedAndThenSinks) {
    WAVE_INFO wave;
    wave.setEntries({{{.id = walker, .count = 3}, {.id = unitId::turnedCitizen, .count = 2}}});
    wave.m_spawnInterval = 0.5f;
    auto& gate = spawn<PlayerEventZombieGate>(unitId::eventGate, 0);
    // The gate itself stands at 0, but its zombies must appear at the place given here, 1234.
    gate.open(wave, {1234, 0});
    // Waits for the second entry of the wave to be complete; by then the three walkers of the
    // first entry must be out as well.
    ASSERT_TRUE(runUntil([&] { return onField({unitId::turnedCitizen}).size() == 2; }));
    EXPECT_THAT(onField({walker}), SizeIs(3));
    for (const Player* zombie : onField({walker, unitId::turnedCitizen})) {
        EXPECT_EQ(zombie->m_pos.x, 1234);
        EXPECT_FLOAT_EQ(zombie->m_buffFactor[BuffType::Speed], 1.5f);
        EXPECT_FLOAT_EQ(zombie->m_buffFactor[BuffType::Defence], 1.3f);
    }
    // The two checks together put the gate's end between two and three seconds after the last
    // zombie.
    EXPECT_FALSE(leaves(gate, 2));
    EXPECT_TRUE(leaves(gate, 1));

    auto& empty = spawn<PlayerEventZombieGate>(unitId::eventGate, 0);
    // A wave without entries must still end. The total of five below is the 3 + 2 of the first
    // gate, so this one added nobody.
    empty.open({}, {});
    EXPECT_TRUE(leaves(empty, 3.5f));
    EXPECT_THAT(onField({walker, unitId::turnedCitizen}), SizeIs(5));
}

TEST_F(Kinds, SubGatesRiseInViewAndHandOverWhenOneFalls) {
    // At 2000 the gate is out of view: it neither becomes the entry point for enemies nor can be
    // targeted, however long it stands there.
    Player& far = spawn(unitId::subGate, 2000);
    run(1);
    EXPECT_EQ(units->m_subGate, nullptr);
    EXPECT_TRUE(far.m_bUntargetable);

    Player& first = spawn(unitId::subGate, 500);
    Player& second = spawn(unitId::subGate, 600);
    run(1);
    ASSERT_EQ(units->m_subGate, &first);
    // The handover happens inside setMotion, with no frame in between, so enemies spawned right
    // after the fall already have a gate. The one at 500 passes the role to the one at 600 and not
    // to the unseen one.
    first.setMotion(Motion::Die);
    EXPECT_EQ(units->m_subGate, &second);
    EXPECT_TRUE(leaves(first));
}

TEST_F(Kinds, AmbushWallGivesWayToACrowdOrFiveSecondsInView) {
    Player& unseen = *units->addBarricade(unitId::zombieWall, 1, false);
    unseen.m_pos.x = 2000;
    // Ten walkers close to the wall are not enough, even for twelve seconds; the eleventh brings
    // it down within one. Being out of view, this wall has no five-second limit to confuse the
    // result.
    for (int count = 0; count < 10; ++count)
        spawn(walker, 2050);
    EXPECT_FALSE(leaves(unseen, 12));
    spawn(walker, 2050);
    EXPECT_TRUE(leaves(unseen, 1));

    Player& seen = *units->addBarricade(unitId::zombieWall, 1, false);
    // The eleven walkers are still near 2050, about 1750 away, so what removes this wall is its
    // time in view. It blocks at 4.9 seconds and is gone at 5.15.
    seen.m_pos.x = 300;
    run(4.9f);
    EXPECT_THAT(units->m_enemyBlockers, Contains(&seen));
    run(0.25f);
    EXPECT_THAT(units->m_enemyBlockers, IsEmpty());
    EXPECT_THAT(units->m_myBlockers, IsEmpty());
}

TEST_F(Kinds, StoneHitsWhatItFallsOnAndBlocksUntilBroken) {
    Player& victim = add({.x = 1000, .stats = harmless});
    Player& stone = spawn(unitId::dropStone, 1000);
    // While it falls the stone cannot be targeted. Landing hits once and adds it to the blockers;
    // later it must do no more damage just by lying there.
    EXPECT_TRUE(stone.m_bUntargetable);
    EXPECT_EQ(countHits(victim, 2), 1);
    EXPECT_THAT(units->m_enemyBlockers, Contains(&stone));
    // The way is free as soon as the stone starts to break, before its death animation has ended
    // and the unit has left.
    stone.setMotion(Motion::Die);
    EXPECT_THAT(units->m_enemyBlockers, IsEmpty());
    EXPECT_TRUE(leaves(stone));
}

TEST_F(Kinds, FanBlowsThoseInReachBackOnlyInItsSecondAttack) {
    auto& fan = addAs<PlayerFanZombie>({.x = 1000, .enemy = true, .stats = harmless});
    Player& near = add({.x = 950, .stats = harmless});
    Player& far = add({.x = 500, .stats = harmless});
    // Four seconds of ordinary behaviour must not move anyone, though the nearer target is just 50
    // away.
    run(4);
    EXPECT_EQ(near.m_pos.x, 950);
    // Restarted so that the value checked at the end comes from this attack alone.
    fan.m_fanTime = 0;
    fan.setMotion(Motion::Attack2);
    run(1);
    // One second of wind pushes the near target by 200, from 950 to 750. The far one, 500 away, is
    // out of reach and stays exactly where it was.
    EXPECT_NEAR(near.m_pos.x, 750, 5);
    EXPECT_EQ(far.m_pos.x, 500);
    EXPECT_GT(fan.m_fanTime, 1.9f);
}

TEST_F(Kinds, SomeLeaveZombiesBehindWhenTheyDie) {
    auto& burst = tableArt->rows[1].frames;
    // The death row gets ten frames, and object 39 of the last one marks a place where a spider
    // comes out. The timeline has to be calculated again afterwards, as the row has become longer.
    burst.resize(10, burst.back());
    burst[9].objects.resize(44);
    burst[9].objects[39].stored.position = {100, 0};
    g->calTimeLine(tableArt, 1);
    Player& egg = spawn(unitId::egg, 1000, 7);
    // Read before the egg dies, as the position check below needs the scale after the unit has
    // left.
    const float size = egg.m_scale;
    egg.setMotion(Motion::Die);
    ASSERT_TRUE(leaves(egg));
    const auto spiders = onField({unitId::spider});
    ASSERT_THAT(spiders, SizeIs(5));
    EXPECT_EQ(spiders.front()->level(), 7);
    // The offset of the object is scaled and then placed around the screen centre. With a size of
    // 1 the centre cancels out and the spider stands at 1000 + 100 = 1100.
    EXPECT_NEAR(spiders.front()->m_pos.x, 1000 + (100 * size + g->m_centerX) * size - g->m_centerX, 0.1f);

    Player& citizen = spawn(unitId::infectedCitizen, 800);
    citizen.setMotion(Motion::Die);
    ASSERT_TRUE(leaves(citizen));
    ASSERT_THAT(onField({unitId::turnedCitizen}), SizeIs(1));
    EXPECT_EQ(onField({unitId::turnedCitizen}).front()->m_pos.x, 800);

    // The wolf leaves a blow instead of a zombie: its death must hit the opponent 50 away exactly
    // once in three seconds.
    Player& victim = add({.x = 2000, .enemy = true, .stats = harmless});
    setHit(fighter, 14, 2, AttackType::Normal);
    addAs<PlayerWolf>({.x = 1950, .stats = harmless}).setMotion(Motion::Die);
    EXPECT_EQ(countHits(victim, 3), 1);
}

TEST_F(Kinds, ThoseThatHoldTheirAttackKeepHitting) {
    // Functions rather than units, because each attacker has to be created after releasePlayer has
    // emptied the field for its round.
    const std::function<Player&()> attackers[] = {
        [&]() -> Player& { return addAs<PlayerZombieTanker>({.x = 1050, .enemy = true}); },
        [&]() -> Player& { return addAs<PlayerBossTruck>({.x = 1050, .enemy = true}); },
        [&]() -> Player& { return addAs<PlayerTurret>({.x = 1050, .enemy = true}); },
        [&]() -> Player& { return addAs<PlayerCop>({.x = 1050, .enemy = true}); },
    };
    for (const auto& addAttacker : attackers) {
        units->releasePlayer();
        Player& victim = add({.x = 1000, .stats = harmless});
        Player& attacker = addAttacker();
        attacker.setMotion(Motion::Attack1);
        // Gets the opening of the attack out of the way. After that at least six hits in three
        // seconds are expected, which a single swing that is not held could not give.
        run(3);
        EXPECT_GE(countHits(victim, 3), 6) << typeid(attacker).name();
    }
}

TEST_F(Kinds, CopGuardsAfterAHitAndWalksOnWhenAlone) {
    constexpr int guardRow = 13;
    auto& cop = addAs<PlayerCop>({.x = 900, .stats = sturdy});
    Player& zombie = add({.x = 1100, .enemy = true, .stats = harmless});
    cop.setMotion(Motion::Walk);
    ASSERT_TRUE(runUntil([&] { return cop.m_motion == Motion::Attack1; }));
    // The cop stops about 120 short of the zombie at 1100. The tolerance allows for the length of
    // a step.
    EXPECT_NEAR(cop.m_pos.x, 980, 6);
    // Stands in for a blow, since the zombie here does not attack. The guard must show within a
    // second.
    cop.m_bDamaged = true;
    EXPECT_TRUE(runUntil([&] { return cop.m_aniRow == guardRow; }, 1));
    zombie.m_pos.x = 2000;
    EXPECT_TRUE(runUntil([&] { return cop.m_motion == Motion::Walk; }, 2));
}

TEST_F(Kinds, PierrotJumpsBehindItsTarget) {
    add({.x = 1000, .stats = harmless});
    auto& pierrot = addAs<PlayerPierrot>({.x = 1050, .enemy = true, .stats = harmless});
    pierrot.setMotion(Motion::Attack2);
    ASSERT_TRUE(runUntil([&] { return pierrot.m_motion == Motion::Walk; }));
    // The pierrot comes from the right at 1050 and lands 200 beyond the target at 1000, on its
    // left. It is checked as soon as it walks again, before it can get away from there.
    EXPECT_EQ(pierrot.m_pos.x, 800);
}

TEST_F(Kinds, BossTruckUnloadsOnItsOwnSideAndGoesBackToRamming) {
    auto& truck = spawn<PlayerBossTruck>(bossTruck, 2000);
    truck.m_bFlip = true;
    truck.setMotion(Motion::Skill1);
    // Set after setMotion, so that starting the skill cannot replace it. As with the ordinary
    // truck, one more than the count comes out: 5 gives 6.
    truck.m_unloadCount = 5;
    ASSERT_TRUE(runUntil([&] { return truck.m_motion == Motion::Attack1; }));
    // The truck returns straight to the strike of its ramming attack, without going through the
    // opening again.
    EXPECT_EQ(truck.m_motionStep, AttackStep::Strike);
    ASSERT_THAT(passengers(), SizeIs(6));
    // The last passenger stands 70 to the right of the flipped truck at 2000 and takes over its
    // flip, so it faces the same way.
    EXPECT_EQ(passengers().back()->m_pos.x, 2070);
    EXPECT_TRUE(passengers().back()->m_bFlip);
}

TEST_F(Kinds, BossTruckPlaysItsOtherAttacksThroughAndGoesBackToRamming) {
    for (const Motion attack : {Motion::Attack2, Motion::Skill2}) {
        units->releasePlayer();
        auto& truck = spawn<PlayerBossTruck>(bossTruck, 2000);
        truck.setMotion(attack);
        EXPECT_EQ(truck.m_motionStep, AttackStep::Opening);
        // The motion must still be the same attack when the closing step is reached, which shows
        // that the attack was not cut short.
        ASSERT_TRUE(runUntil([&] { return truck.m_motionStep == AttackStep::Closing; }, 2));
        EXPECT_EQ(truck.m_motion, attack);
        ASSERT_TRUE(runUntil([&] { return truck.m_motion == Motion::Attack1; }, 2));
        EXPECT_EQ(truck.m_motionStep, AttackStep::Strike);
    }
}

TEST_F(Kinds, WorldBossStartsThePlayWhenRisenAndHitsWithItsUpperPart) {
    for (const int row : {20, 21})
        setHit(tableArt, row, 2, AttackType::Normal);
    Player& victim = add({.x = 1450, .stats = harmless});
    Player& boss = spawn(unitId::worldBoss, 1500);
    // Rising belongs to the boss's appearance, so the battle starts in that state. The boss hits
    // nobody at first and itself switches the battle to playing once it is up.
    battle.m_state = BattleState::BossAppears;
    boss.setMotion(Motion::Gen);
    EXPECT_EQ(countHits(victim, 0.2f), 0);
    ASSERT_TRUE(runUntil([&] { return battle.isPlaying(); }, 1));
    EXPECT_GE(countHits(victim, 5), 3);
}

TEST_F(Kinds, EnemyBaseCallsTheBossOnlyOnItsOwnKindOfStage) {
    Player& base = *units->addBarricade(unitId::enemyGate, 1, true);
    // Set by hand to see that an idle base keeps the row of its damage instead of going back to
    // the first one.
    base.m_aniRow = 2;
    run(0.5f);
    EXPECT_EQ(base.m_aniRow, 2) << "its damage stage";

    battle.m_stageInfo.m_stageKind = StageKind::Normal;
    // On a normal stage the dying base stays on the field. Changing the stage kind afterwards lets
    // the same death go on, so no new setMotion is needed.
    base.setMotion(Motion::Die);
    EXPECT_FALSE(leaves(base, 5));

    battle.m_stageInfo.m_stageKind = StageKind::EnemyBase;
    EXPECT_FALSE(leaves(base, 0.9f));
    EXPECT_TRUE(leaves(base, 0.2f)) << "two seconds of fading, at double speed";
    EXPECT_EQ(battle.state(), BattleState::BossAppears);
    EXPECT_EQ(units->m_enemyGate, nullptr);
    // The fade runs at double speed, and the frame time is shared by the whole game; it must be
    // back at its normal value or everything else would stay fast.
    EXPECT_EQ(g->m_deltaTime, frameTime);
}

TEST_F(Kinds, CannonRakesTheScreenWithOneShellAFrame) {
    constexpr int shellRow = 33;
    // A shell reaches 50 to each side, while the targets stand 300 apart. Hits on several of them
    // therefore show that the fire moves along.
    addArea(battle.m_fxManager->m_hitAni, shellRow, 1, AreaType::Plain, -50, 50);
    battlefield::map().m_mapPos.x = 1000;
    std::vector<Player*> targets;
    for (const float x : {300.0f, 600.0f, 900.0f, 1200.0f, 1500.0f})
        targets.push_back(&add({.x = x, .enemy = true, .stats = harmless}));
    Player& cannon = *units->addBarricade(unitId::cannon, 1, false);
    cannon.m_ticker.setSpeed(1);
    cannon.setMotion(Motion::Attack1);
    run(3);
    EXPECT_EQ(cannon.m_motion, Motion::Idle);
    std::vector<bool> hit;
    for (const Player* target : targets)
        hit.push_back(target->hp() < target->maxHp());
    // With the map at 1000, the three middle targets lie in the raked stretch; those at 300 and
    // 1500 show where it ends on either side.
    EXPECT_THAT(hit, testing::ElementsAre(false, true, true, true, false));
}

TEST_F(Kinds, ElectricZoneChargesTwiceAsFastAsItsTimeAndShocksFiveTimes) {
    constexpr int shockRow = 2;
    setHit(fighter, shockRow, 2, AttackType::Normal);
    Player& victim = add({.x = 1000, .enemy = true, .stats = harmless});
    auto& zone = addAs<PlayerElectricZone>({.x = 1000});
    // Asked before a charging time is set, when there is nothing to divide the progress by; the
    // gauge must simply show its first frame.
    EXPECT_EQ(zone.gaugeFrame(), 0) << "a time of 0";
    zone.setAttackInfo(AttackIndex::Attack1, shockRow);
    zone.setDelay(UnitTimer::Attack1, 10);
    // A time of 10 runs down at double speed and is over after 5 seconds, so at 4.9 nothing has
    // been hit and the gauge is at frame 4. The five shocks all fall into the next four seconds.
    EXPECT_EQ(countHits(victim, 4.9f), 0);
    EXPECT_EQ(zone.gaugeFrame(), 4);
    EXPECT_EQ(countHits(victim, 4), 5);
    EXPECT_EQ(zone.m_motion, Motion::Idle);
}

TEST_F(Kinds, SummonedWallBreaksAfterTenSeconds) {
    auto& wall = addAs<PlayerWall>({});
    // Still standing at 9.9 seconds and gone by 10.9.
    EXPECT_FALSE(leaves(wall, 9.9f));
    EXPECT_TRUE(leaves(wall, 1));
}

TEST_F(Kinds, MineGoesOffUnderTheOtherSideOnly) {
    constexpr int blastRow = 10;
    addArea(battle.m_fxManager->m_hitAni, blastRow, 1, AreaType::Plain, -50, 50);
    PlayerMine& mine = *units->addMine(100, nullptr, fighter, 0, {1000, 0});
    add({.x = 1000, .stats = harmless});
    Player& zombie = add({.x = 1030, .enemy = true, .stats = harmless});
    // Neither the own unit right on the mine nor the zombie 30 away sets it off. At 10 away the
    // zombie does.
    EXPECT_FALSE(leaves(mine, 1));
    zombie.m_pos.x = 1010;
    EXPECT_TRUE(leaves(mine, 0.1f));
    // The victim has not been refilled since the mine went off, so a blast that landed while it
    // was leaving is counted here too.
    EXPECT_EQ(countHits(zombie, 1), 1);
}

TEST_F(Kinds, BusDrawsTrucksShowsItsDamageAndWinsAtTheStart) {
    for (const int row : {0, 1}) {
        // A strong step to the left on both walk rows, the undamaged and the damaged one, lets the
        // bus cover its 2600 quickly whichever row it plays.
        for (int frame = 0; frame < framesPerRow; ++frame)
            setValue(fighter, row, frame, FrameValue::WalkStep, -400);
    }
    auto& bus = addAs<PlayerSchoolBus>({.x = 2600, .id = army::bus, .stats = sturdy});
    auto& last = addAs<PlayerSchoolBus>({.x = 2900, .id = army::secondBus});
    units->m_buses = {&bus, &last};
    // Keeps the second bus back, so that the arrival of the first can be looked at alone.
    last.m_walkSpeed = 0;
    bus.setMotion(Motion::Walk);
    // One point below half of the million, which is enough to switch the bus to its damaged row.
    bus.set(UnitStat::Hp, 499'999);
    ASSERT_TRUE(runUntil([&] { return bus.m_pos.x < 50; }));
    EXPECT_EQ(bus.m_walkRow, 1);
    ASSERT_THAT(onField({unitId::truck}), SizeIs(2));
    EXPECT_TRUE(onField({unitId::truck}).front()->m_bInvulnerable);
    // One bus at the start does not win. The battle is won when the other is there as well, which
    // is arranged by moving it to 50.
    run(0.5f);
    EXPECT_TRUE(battle.isPlaying());
    last.m_pos.x = 50;
    run(0.5f);
    EXPECT_EQ(battle.state(), BattleState::Won);
}

TEST_F(Kinds, BoothIsFreedByTheHeroStandingAtIt) {
    battle.m_stageInfo.m_baseWaves.front().setEntries({{{.id = walker, .count = 1}}});
    auto& booth = addAs<PlayerPhoneBooth>({.x = 1000, .stats = sturdy});
    Player& hero = addMainHero(500);
    bool hasActed = false;
    // Relies on the order of the HumanState values: whatever comes after Escaping counts as having
    // acted.
    runUntil([&] { return hasActed = booth.m_humanState > PlayerPhoneBooth::HumanState::Escaping; }, 120);
    EXPECT_TRUE(hasActed);
    EXPECT_TRUE(runUntil([&] { return booth.m_humanState == PlayerPhoneBooth::HumanState::Walking; }, 3));
    // The hero is still 500 away, so none of the rescue time may have been used up yet.
    EXPECT_EQ(booth.m_rescueTime, PlayerPhoneBooth::rescueSeconds);

    hero.m_pos.x = 1000;
    // The rescue takes about five seconds of standing there: nothing has come at 4.9, and by 5.9
    // there is one truck or one gate. Either is accepted.
    run(4.9f);
    EXPECT_THAT(onField({unitId::truck, unitId::eventGate}), IsEmpty());
    run(1);
    EXPECT_THAT(onField({unitId::truck, unitId::eventGate}), SizeIs(1));
    EXPECT_TRUE(leaves(booth, 7));
    EXPECT_TRUE(booth.m_humanGone);
    // The booth left because its human was freed. That must not be treated as its fall, which
    // loses the battle.
    EXPECT_TRUE(battle.isPlaying());
}

TEST_F(Kinds, BoothBreaksAtHalfItsHpAndLosesTheBattleWhenItFalls) {
    auto& booth = addAs<PlayerPhoneBooth>({.x = 1000});
    booth.set(UnitStat::Hp, 490);
    run(1);
    EXPECT_EQ(booth.m_boxState, PlayerPhoneBooth::BoxState::Broken);
    const HITRECT bar;
    // Drawing the gauge needs a rectangle, and the booth keeps just a pointer to it. The value
    // drawn can then be read back from m_hpGaugeValue.
    booth.m_hpGaugeRect = &bar;
    booth.drawHP();
    EXPECT_EQ(booth.m_hpGaugeValue, 490);
    booth.setMotion(Motion::Die);
    EXPECT_TRUE(leaves(booth));
    EXPECT_EQ(battle.state(), BattleState::Lost);
}

TEST_F(Kinds, CitizenLeftBehindWaitsUntilFetched) {
    Player& hero = addMainHero(2000);
    auto& citizen = addAs<PlayerHuman>({.x = 1000});
    citizen.m_following = true;
    // The hero is 1000 away, too far to follow, so the citizen ends up waiting in Stun. At 100
    // away it must walk again.
    run(10);
    EXPECT_EQ(citizen.m_motion, Motion::Stun);
    hero.m_pos.x = 1100;
    EXPECT_TRUE(runUntil([&] { return citizen.m_motion == Motion::Walk; }, 9.5f));
}

TEST_F(Kinds, PickUpDriftsToANearHeroOrFades) {
    addArea(battlefield::hudAni(), 0, 0, static_cast<AreaType>(45), -30, 30);
    units->m_mainHero = &add({.x = 1000, .kind = DataKind::Hero, .stats = harmless});
    // One item lies 200 from the hero and is drawn in and taken; the other, 1000 away, is left
    // alone until its time is over and it starts to die.
    const PlayerItem& near = *units->addItem(item::gold, {1200, 0}, 1);
    const PlayerItem& far = *units->addItem(item::gold, {2000, 0}, 1);
    EXPECT_TRUE(runUntil([&] { return near.m_motion == Motion::Remove; }, 2));
    EXPECT_TRUE(runUntil([&] { return far.isDying(); }, 6));
}

} // namespace
