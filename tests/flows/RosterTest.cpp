/*
 * Takes units from the hero, unit, base unit and zombie tables through one short battle apiece and
 * checks how they move, fight and die. For a table row the street is emptied, the unit is placed
 * against a motionless opponent with a huge stock of hit points, the fight runs until an end
 * condition holds, and the unit is killed. The predicates at the top list the exceptions by id, so
 * a new unit that stands still, deals no damage or leaves a body has to be entered there. m_unit
 * and m_victim carry the pair from spawning to the kill.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/kinds/PlayerEventZombieGate.h"
#include "content/tables/base_unit.h"
#include "content/tables/hero.h"
#include "content/tables/unit.h"
#include "content/tables/zombie.h"
#include "runtime/ContentMisses.h"
#include "tests/flows/Flow.h"

namespace {

using namespace unitId;

constexpr int plentyOfHp = 1'000'000'000;
constexpr float heroX = 900;
constexpr float gap = 700;

bool isBossTruck(int id) {
    return std::ranges::count(bossTrucks, id) > 0;
}

bool isBus(int id) {
    return isAnyOf(id, army::bus, army::secondBus);
}

bool isScenery(int id) {
    return isAnyOf(id, myGate, frontBarricade, phoneBooth, secondPhoneBooth, summonedWall, egg, fallingEgg, zombieWall,
                   enemyGate, subGate, eventGate);
}

// Must be exact both ways, because fight() compares it for equality with whether the unit's x
// changed.
bool walks(int id) {
    return !isScenery(id) && dataKindOf(id) != DataKind::Base && !isBossTruck(id) && !isAnyOf(id, worldBoss, dropStone);
}

// Only frees a unit from having to hurt its victim; fight() does not fail one that does so anyway.
bool hurts(int id) {
    return !isScenery(id) && !isBus(id) && !isAnyOf(id, infectedCitizen, secondInfectedCitizen, zombieHealer);
}

// For these, kill() accepts the dying state instead of waiting for the unit to be removed.
bool staysWhenDead(int id) {
    return isBus(id) || isAnyOf(id, myGate, enemyGate, cannon, electricZone, gasZone);
}

// Every unit of the tables in turn, in the first stage of the whole game. The main hero and one zombie stand still and
// take what it deals.
class RosterTest : public test::Flow {
protected:
    void SetUp() override {
        start();
        userData().m_options.joinLabUnits = false;
    }

    void TearDown() override { EXPECT_THAT(rt::contentMisses().list(), testing::IsEmpty()); }

    static PlayerManager& units() { return *gameManager().m_playerManager; }

    void fightAll(const VXExcel& roster, int idColumn) {
        for (int row = 0; row < roster.m_rows; ++row) {
            const int id = roster.getInt(row, idColumn);
            SCOPED_TRACE(id);
            // A fatal assertion inside a helper only returns from that helper, so without this
            // wrapper the row would go on in an unprepared street.
            ASSERT_NO_FATAL_FAILURE(clearStreet());
            m_unit = spawn(id);
            ASSERT_TRUE(m_unit);
            fight(id);
            kill(id);
        }
    }

private:
    // Hit points equal the maximum at the start, so that the first loss shows in fight() as hp
    // below maxHp.
    static void makeDummy(Player& unit, float x) {
        unit.set(UnitStat::MaxHp, plentyOfHp);
        unit.set(UnitStat::Hp, plentyOfHp);
        unit.set(UnitStat::ControlResist, ratioOne);
        unit.set(UnitStat::Evasion, 0);
        unit.m_bAutoMove = false;
        unit.m_bCanChangeMotion = true;
        unit.setMotion(Motion::Idle);
        unit.m_pos.x = x;
        // Relies on the attack timers being numbered consecutively from Attack1, one for each
        // slot.
        for (int slot = 0; slot < Player::attackSlotCount; ++slot)
            unit.stopDelay(UnitTimer::Attack1 + slot);
    }

    // Some units end the stage by dying, so the next one may have to wait for the restart.
    void clearStreet() {
        ASSERT_TRUE(until([] { return gameManager().isPlaying(); }));
        GameManager& battle = gameManager();
        battle.initNewStage();
        ASSERT_TRUE(until([&] { return battle.isPlaying(); }));
        battle.m_stageInfo.m_waves = {};
        // The main hero, the bases and the enemy gate stay; leftovers of the previous fight go,
        // including units that kill() left dying. Slots may be null.
        for (Player* unit : units().m_players) {
            if (unit && !unit->isMainHero() && unit->kind() != DataKind::Base && unit != units().m_enemyGate)
                units().removePlayer(unit);
        }
        makeDummy(*units().m_mainHero, heroX);
    }

    // Picks the opponent along with the unit. The main hero stands at 900 and is the victim of
    // zombies, which usually start at 1600. Other units face a walker at 1600 and start at 200 if
    // they are heroes or army units; a bus starts at 900 instead.
    Player* spawn(int id) {
        const float y = units().m_mainHero->m_pos.y;
        if (dataKindOf(id) == DataKind::Zombie) {
            m_victim = units().m_mainHero;
            return spawnEnemy(id, {heroX + gap, y});
        }
        m_victim = units().addEnemy(walker, 1, 1, rt::Vec2{0, y});
        makeDummy(*m_victim, heroX + gap);
        if (dataKindOf(id) == DataKind::Hero)
            return units().addHero(id, 1, rt::Vec2{heroX - gap, y}, true);
        if (dataKindOf(id) == DataKind::Army && !isScenery(id))
            return units().addArmy(id, 1, rt::Vec2{isBus(id) ? heroX : heroX - gap, y}, false, 0);
        return build(id, m_victim->m_pos);
    }

    static Player* spawnEnemy(int id, rt::Vec2 place) {
        if (isAnyOf(id, zombieWall, enemyGate))
            return units().addBarricade(id, 1, false);
        Player* enemy = units().addEnemy(id, 1, 1, place);
        if (!enemy)
            return nullptr;
        if (auto* gate = dynamic_cast<PlayerEventZombieGate*>(enemy))
            gate->open({}, place);
        // walks() expects these not to change their x, so they start beside the hero instead of
        // 700 away. A body 300 wide is put at 900 + 150 = 1050, a dropStone at 900 exactly.
        // fight() notes its starting x later, so this shift does not count as movement.
        if (isAnyOf(id, worldBoss, dropStone) || isBossTruck(id))
            enemy->m_pos.x = heroX + (id == dropStone ? 0 : enemy->body().width / 2);
        if (id == worldBoss)
            enemy->setMotion(Motion::Gen);
        // As its summoner would.
        if (id == summonedDigger)
            enemy->setMotion(Motion::GenUnderGround);
        // It only walks to keep up with others.
        if (id == zombieHealer)
            makeDummy(*units().addEnemy(walker, 1, 1, place), heroX + gap / 4);
        return enemy;
    }

    static Player* build(int id, rt::Vec2 victim) {
        // The wall has no art without the hero that summons it.
        if (id == summonedWall)
            units().getPlayerAni("hero10_fx");
        Player* structure = units().addBarricade(id, 1, false);
        if (!structure)
            return nullptr;
        constexpr float step = 100;
        // The cannon keeps the place addBarricade gave it and is told to attack; other structures
        // are put 100 to the left of the victim, at 1500.
        if (id == cannon)
            structure->setMotion(Motion::Attack1);
        else
            structure->m_pos = {victim.x - step, victim.y};
        return structure;
    }

    // Ends in one of three ways: a passing motion lasts more than 480 polls, more than 360 polls
    // have gone by with the unit in a lasting motion, or the unit is gone. The last two also need
    // the victim hurt, unless hurts() excuses the unit.
    void fight(int id) {
        constexpr int shortestFight = 6 * 60;
        constexpr int longestPassingMotion = 8 * 60;
        const float startX = m_unit->m_pos.x;
        bool moved = false;
        int frames = 0;
        int passingFrames = 0;
        const bool done = until([&] {
            if (m_unit) {
                moved = moved || m_unit->m_pos.x != startX;
                // Any motion outside these four counts as passing, and returning to one of the
                // four resets the count.
                const bool lasts =
                    isAnyOf(m_unit->m_motion, Motion::Idle, Motion::Walk, Motion::Attack1, Motion::Attack2);
                passingFrames = lasts ? 0 : passingFrames + 1;
            }
            const bool hasHurt = m_victim && m_victim->hp() < m_victim->maxHp();
            return passingFrames > longestPassingMotion ||
                   (++frames > shortestFight && passingFrames == 0 && (hasHurt || !hurts(id))) ||
                   (!m_unit && (hasHurt || !hurts(id)));
        });
        // Being stuck ends the wait with success too, so it shows up only in the next check.
        EXPECT_TRUE(done) << "it hurts nobody";
        EXPECT_LE(passingFrames, longestPassingMotion) << "it is stuck in a motion";
        EXPECT_EQ(moved, walks(id));
    }

    void kill(int id) {
        EXPECT_TRUE(until([&] {
            // Repeated on every poll until the unit reports that it is dying.
            if (m_unit && !m_unit->isDying()) {
                m_unit->set(UnitStat::Hp, 0);
                m_unit->setMotion(Motion::Die);
            }
            return !m_unit || (staysWhenDead(id) && m_unit->isDying());
        })) << "it does not leave";
        game.wait(staysWhenDead(id) ? 2 : 0.5);
    }

    WeakPtr<Player> m_unit;
    WeakPtr<Player> m_victim;
};

// A fatal failure ends only the table it happens in; the tables after it are still run.
TEST_F(RosterTest, EveryUnitOfThePlayersMovesFightsDiesAndLeaves) {
    fightAll(tables().m_hero, table::hero::id);
    fightAll(tables().m_unit, table::unit::id);
    fightAll(tables().m_baseUnit, table::baseUnit::id);
}

TEST_F(RosterTest, EveryEnemyMovesFightsDiesAndLeaves) {
    fightAll(tables().m_zombie, table::zombie::id);
}

} // namespace
