/*
 * Sets up a battle with a tiny enemy table and a hand-filled stage, then steps its rules and
 * checks who appears, what state the battle reaches and how long that takes. Two clocks drive it:
 * rule() calls the stage rules directly for a number of frames, while playState() paints whole
 * frames until the battle leaves its current state. The cases write straight into the stage that
 * the battle owns, so the setup has to come before the first step. Spawned enemies are counted by
 * id in the battle's own unit list.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/units/UnitIds.h"
#include "Game/units/kinds/PlayerEventZombieGate.h"
#include "content/tables/zombie.h"
#include "tests/support/BattleStage.h"

namespace {

using testing::ElementsAre;

constexpr int boss = 11001;
// Has no row in the enemy table of the fixture, so a spawn with this id fails.
constexpr int unknownZombie = 10999;

WAVE_INFO waveOf(const EnemyGroup& group, float spawnInterval = 0) {
    WAVE_INFO wave{.m_active = true, .m_spawnInterval = spawnInterval};
    wave.setEntries(group);
    return wave;
}

class StageRulesTest : public testing::Test, public test::BattleStage {
protected:
    StageRulesTest() {
        namespace column = table::zombie;
        test::IntRows rows;
        // Only these five ids exist. Their other cells stay zero apart from size and HP.
        for (const int id : {unitId::walker, unitId::secondWalker, unitId::thirdWalker, unitId::eventGate, boss}) {
            std::vector<int>& row = rows.emplace_back(column::confuseResist + 1);
            row[column::id] = id;
            row[column::size] = row[column::hp] = 10000;
        }
        addTable(column::name, rows, test::TextRows(rows.size(), {"fighter"}));
        tables().m_zombie.load(column::name);
        stage.set(StageStat::WaveCount, StageInfo::waveCount);
        stage.set(StageStat::EnemyLevel, 1);
        stage.m_stageKind = StageKind::Normal;
        g->m_deltaTime = frameTime;
    }

    // Only the rules: nobody moves.
    void rule(float seconds) {
        // Rounds to the nearest frame, so a quotient just under a whole number loses no frame and
        // rule(frameTime) is exactly one step.
        for (long frames = std::lround(seconds / frameTime); frames > 0; --frames) {
            battle.procNormaStage();
            units->calDrawOrder();
        }
    }

    // Whole frames, for as long as the battle stays in its state.
    float playState() {
        float seconds = 0;
        // The cap of 60 seconds ends the loop when a state never changes; the caller's check of
        // time or state then fails instead of hanging.
        for (const BattleState state = battle.state(); battle.state() == state && seconds < 60; seconds += frameTime) {
            nextFrame();
            // Written again after nextFrame(), so that each paint advances by the same fixed step
            // that is added to the seconds.
            g->m_deltaTime = frameTime;
            battle.paint();
        }
        return seconds;
    }

    Player& addGate() {
        units->m_enemyGate = &add({.x = mapWidth, .enemy = true, .stats = {{UnitStat::Defence, 7}}});
        return *units->m_enemyGate.get();
    }

    int count(int id) const { return static_cast<int>(std::ranges::count(units->enemies(), id, &Player::id)); }

    StageInfo& stage = battle.m_stageInfo;
};

TEST_F(StageRulesTest, AWaveSendsItsEntriesForItsCyclesEvenPastFailedSpawns) {
    // Three cycles of two walkers and one second walker make 6 and 3. The unknown id in the middle
    // adds nobody, yet must not stop the entries behind it or the next cycle.
    stage.m_waves[0] = waveOf({{{unitId::walker, 0, 2}, {unknownZombie, 0, 2}, {unitId::secondWalker, 0, 1}}});
    stage.m_waves[0].m_cycles = stage.m_waves[0].m_cyclesLeft = 3;
    stage.m_waves[1] = waveOf({});
    rule(2);
    EXPECT_EQ(count(unitId::walker), 6);
    EXPECT_EQ(count(unitId::secondWalker), 3);
    EXPECT_FALSE(stage.m_waves[0].m_active);
    // A wave without entries must not step its index past the empty list.
    EXPECT_EQ(stage.m_waves[1].m_entryIndex, 0);
}

TEST_F(StageRulesTest, ACrowdedStreetSlowsTheWaves) {
    // Up to the third case the crowd only grows, because the loop below adds and never removes;
    // keep the counts ascending. Three seconds take 6, 3 and 2 seconds off the delay of 10.
    for (const auto& [enemies, pace] : {std::pair{5, 2.0f}, {10, 1.0f}, {25, 2.0f / 3}}) {
        while (units->m_enemyCount < enemies)
            add({.enemy = true});
        stage.m_waves[0] = {.m_active = true, .m_delay = 10};
        rule(3);
        EXPECT_NEAR(stage.m_waves[0].m_delay, 10 - 3 * pace, 0.01);
    }
}

TEST_F(StageRulesTest, OvertimeRaisesTheDamageEveryTenSeconds) {
    // The times add up: checks fall at 119.9, 120.1, 129.9 and 130.2 seconds. The first rise comes
    // at two minutes, the next ten seconds later.
    for (const auto& [seconds, factor] : {std::pair{119.9f, 1.0f}, {0.2f, 1.1f}, {9.8f, 1.1f}, {0.3f, 1.2f}}) {
        rule(seconds);
        EXPECT_FLOAT_EQ(battle.m_overtimeFactor, factor);
    }
}

TEST_F(StageRulesTest, TheFirstTutorialHoldsTheStageBack) {
    g->m_tutorialFocus.on = true;
    // Row 14 is the last that holds the clock in this case; from row 15 the stage time runs down.
    DialogueManager::Instance()->m_row = 14;
    rule(1);
    EXPECT_EQ(battle.m_stageTime, GameManager::stageSeconds);
    DialogueManager::Instance()->m_row = 15;
    rule(1);
    EXPECT_LT(battle.m_stageTime, GameManager::stageSeconds);
}

TEST_F(StageRulesTest, TheGatesFallWinsOnlyWithoutABossAndTheResultIsFinal) {
    addGate().m_motion = Motion::Die;
    // A living enemy besides the gate: winning must not wait for it, and it has to die with the
    // victory.
    const Player& zombie = add({.enemy = true});
    stage.m_stageKind = StageKind::EnemyBase;
    rule(1);
    EXPECT_TRUE(battle.isPlaying());

    stage.m_stageKind = StageKind::Normal;
    rule(frameTime);
    // The battle is already won here, so the later defeat is ignored.
    battle.setState(BattleState::Lost);
    EXPECT_EQ(battle.state(), BattleState::Won);
    EXPECT_TRUE(zombie.isDying());
}

TEST_F(StageRulesTest, StartGroupsQueueUpInsideTheMap) {
    stage.m_startGroups[0] = {2700, 200, 1, {{{unitId::walker, 0, 3}, {unknownZombie, 0, 1}, {unitId::walker, 0, 1}}}};
    battle.initNormarlBattleEnemy();
    std::vector<float> places;
    for (const Player* enemy : units->enemies())
        places.push_back(enemy->m_pos.x);
    // Five enemies are asked for, but the unknown id takes no place in the result. The last walker
    // stands on the map's right edge, not beyond it.
    EXPECT_THAT(places, ElementsAre(2700, 2750, 2900, mapWidth));
}

TEST_F(StageRulesTest, AnAmbushComesEvenWithoutItsWall) {
    userData().set(UserStat::Chapter, 1);
    // One call does not have to bring the ambush, so it is tried up to 20 times and stops at the
    // first walker. The count of 5 below also shows that calls without an ambush add nobody.
    for (int attempt = 0; attempt < 20 && count(unitId::walker) == 0; ++attempt) {
        battle.initNormarlBattleEnemy();
        units->calDrawOrder();
    }
    ASSERT_EQ(units->m_enemyCount, 5);
    EXPECT_EQ(units->getEnemy(0)->m_pos.x, mapWidth / 2 + 50);
}

TEST_F(StageRulesTest, AnEventGateGetsAFreshCopyOfTheFirstBaseWave) {
    stage.m_baseWaves[0] = waveOf({{{unitId::walker, 0, 1}}});
    // Moves the stage's own wave past its single walker. The gate still has an enemy to send, so
    // its copy starts from the beginning.
    stage.m_baseWaves[0].advance();
    stage.m_gateWaves[0] = {.m_active = true, .m_delay = 1};
    rule(3);
    const auto* gate = dynamic_cast<PlayerEventZombieGate*>(battle.m_mapManager->m_target.get());
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->m_wave.hasNextEnemy());
    // Counts the occupied places of the unit list: the gate alone, with no second gate and no
    // walker yet.
    EXPECT_EQ(std::ranges::count_if(units->m_players, std::identity()), 1);
}

TEST_F(StageRulesTest, OnlyTheLastBaseWaveStopsTheFight) {
    Player& gate = addGate();
    Player& soldier = add({.x = 2000});
    stage.m_baseWaves[0] = waveOf({{{unitId::walker, 0, 2}}});
    stage.m_baseWaves[1] = waveOf({{{unitId::secondWalker, 0, 3}}}, 0.2f);

    // A triggered wave and an invulnerable gate belong together; the rules release the gate again
    // once they have handled the wave.
    gate.m_bInvulnerable = stage.m_baseWaves[0].m_triggered = true;
    rule(1);
    EXPECT_TRUE(battle.isPlaying());
    EXPECT_EQ(count(unitId::walker), 3); // with the gate itself
    EXPECT_TRUE(soldier.m_bKnockBack);
    EXPECT_FALSE(gate.m_bInvulnerable);

    gate.m_bInvulnerable = stage.m_baseWaves[1].m_triggered = true;
    rule(frameTime);
    ASSERT_EQ(battle.state(), BattleState::EnemyBaseWave);
    // About 4.17 plus 1.88 seconds, so the fight stands still for roughly 6 seconds before it goes
    // on.
    EXPECT_NEAR(playState(), 4 / 0.96 + 3 / 1.6, 0.1);
    EXPECT_TRUE(battle.isPlaying());
    EXPECT_EQ(count(unitId::secondWalker), 3);
    EXPECT_FALSE(gate.m_bInvulnerable);
    // Up from the 7 that addGate() gave it.
    EXPECT_EQ(gate.get(UnitStat::Defence), 70);
    EXPECT_EQ(soldier.m_motion, Motion::Walk);
    EXPECT_TRUE(std::ranges::all_of(units->enemies(), &Player::m_bCanChangeMotion));
}

TEST_F(StageRulesTest, AnEmptyBaseWaveStillFreesTheGate) {
    addGate().m_bInvulnerable = true;
    stage.m_stageKind = StageKind::EnemyBase;
    // No entries: the gate must be released although there is no enemy whose spawn could end the
    // wave.
    stage.m_baseWaves[0] = {.m_active = true, .m_triggered = true};
    rule(frameTime);
    EXPECT_FALSE(units->m_enemyGate->m_bInvulnerable);
}

TEST_F(StageRulesTest, TheBossComesOutWithItsEscortAndItsDeathWins) {
    stage.m_stageKind = StageKind::EnemyBase;
    // The stage keeps the id one lower than the row in the enemy table.
    stage.m_bossId = boss - 1;
    stage.m_waves.back() = waveOf({{{unitId::walker, 0, 1}}}, 99);
    // This is how StageInfo leaves the escort of an enemy base: filled but held back. The boss's
    // entrance has to switch it on, or no walker comes below.
    stage.m_waves.back().m_active = false;
    stage.m_waves.back().m_cycles = 1;
    Player& soldier = add({.x = 1000});
    soldier.setMotion(Motion::Walk);

    battle.setState(BattleState::BossAppears);
    playState();
    ASSERT_TRUE(battle.isPlaying());
    // The entrance pushes the soldier back and then lets him walk on.
    EXPECT_LT(soldier.m_pos.x, 1000);
    EXPECT_EQ(soldier.m_motion, Motion::Walk);
    EXPECT_EQ(battle.m_mapManager->m_mapWidth, mapWidth + 1080);
    rule(1);
    EXPECT_EQ(count(unitId::walker), 1);

    units->m_boss->setMotion(Motion::Die);
    rule(frameTime);
    EXPECT_EQ(battle.state(), BattleState::Won);
}

TEST_F(StageRulesTest, AMissingBossEndsTheBattle) {
    stage.m_bossId = unknownZombie - 1;
    for (const auto& [mode, result] :
         {std::pair{BattleMode::NormalStage, BattleState::Won}, {BattleMode::WorldBoss, BattleState::Lost}}) {
        stage.m_mode = mode;
        // Also has to work from the Won state that the first round leaves: a decided battle
        // refuses the opposite result, but can enter this state again.
        battle.setState(BattleState::BossAppears);
        playState();
        EXPECT_EQ(battle.state(), result);
    }
}

TEST_F(StageRulesTest, AHeroBattleInWhichBothFallIsWon) {
    stage.m_mode = BattleMode::HeroBattle;
    auto& fighters = userData().m_heroBattle->m_battlePlayers;
    fighters.front() = &add({});
    fighters.back() = &add({.enemy = true});
    for (const auto& [mine, theirs, result] : {std::tuple{Motion::Idle, Motion::Idle, BattleState::Playing},
                                               {Motion::Die, Motion::Idle, BattleState::Lost},
                                               {Motion::Die, Motion::Die, BattleState::Won}}) {
        // The second round ends in a defeat, so the state is put back before each round.
        battle.setState(BattleState::Playing);
        fighters.front()->m_motion = mine;
        fighters.back()->m_motion = theirs;
        battle.procHeroBattle();
        EXPECT_EQ(battle.state(), result);
    }
}

TEST_F(StageRulesTest, TheWorldBossGrowsByPhasesAndAnEmptyDeckLosesFirst) {
    stage.m_mode = BattleMode::WorldBoss;
    WorldBossBattleInfo& record = *userData().m_worldBoss;
    record.m_battleTime = 100;
    record.m_attackStep = 0.5f;
    units->m_boss = &add({.enemy = true});
    // The boss is dead and the player has no unit, so both ends are due in the same call; the
    // empty side is looked at first.
    units->m_boss->m_motion = Motion::Die;
    battle.procGuildBossBattle();
    EXPECT_EQ(units->m_boss->get(UnitStat::Attack), 150);
    EXPECT_EQ(battle.state(), BattleState::Lost);
}

TEST_F(StageRulesTest, TheSubwayStartsOnRealTimeAndIsLostWhenTimeIsUp) {
    stage.m_mode = BattleMode::Subway;
    add({.x = 0});
    add({.x = mapWidth, .enemy = true});
    battle.setState(BattleState::SubwayStart);
    EXPECT_NEAR(playState(), 5, 0.1);

    stage.m_modeValues[StageInfo::TimeLeft] = 1.6f;
    // Lost after about one second, before the 1.6 on the clock have run out.
    EXPECT_NEAR(playState(), 1, 0.1);
    EXPECT_EQ(battle.state(), BattleState::Lost);
}

} // namespace
