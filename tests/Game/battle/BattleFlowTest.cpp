/*
 * Plays battles frame by frame on the real tables and art, and checks which states they pass
 * through, what they load and what they let go of. A test prepares the shared user data, starts a
 * battle and then steps it: frame by frame, to the end of the current state, or up to a given
 * state. The battle is the global GameManager, so a second start within a test meets whatever the
 * first left behind, which several tests rely on.
 */
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/UnitIds.h"
#include "content/sounds.h"
#include "content/tables/zombie.h"
#include "engine/core/VXSound.h"
#include "tests/support/BattleStage.h"

#include <set>

namespace {

using testing::ElementsAre;

// A new player's battles, on the real tables and art.
class BattleFlowTest : public testing::Test, public test::TestGraphics {
protected:
    BattleFlowTest() : TestGraphics(test::Content::RealPack) {
        g->loadStrData();
        battle.loadExcelData();
        userData().init();
    }

    void frame() {
        nextFrame();
        // A fixed time step makes the frame counts below independent of how fast the machine runs.
        g->m_deltaTime = g->m_frameTime = frameTime;
        battle.paint();
        // Asked after paint, so the frame in which paint leaves Loading no longer draws the
        // loading screen.
        if (battle.state() == BattleState::Loading)
            battle.drawGameLoading();
    }

    // How many frames the battle stayed in its state.
    int playState() {
        // The frame that changes the state is counted, so a state left in its first frame gives 1.
        // The limit of 6000 ends a battle that is stuck, and the caller's next check then fails.
        int frames = 0;
        for (const BattleState state = battle.state(); battle.state() == state && frames < 6000; ++frames)
            frame();
        return frames;
    }

    // Lists the states that were left on the way, without the goal itself; the list is empty when
    // the battle is already there. After six entries it gives up, and a state that never ends
    // appears in it repeatedly.
    std::vector<BattleState> playUntil(BattleState goal) {
        std::vector<BattleState> states;
        while (battle.state() != goal && states.size() < 6) {
            states.push_back(battle.state());
            playState();
        }
        return states;
    }

    int loadedAnimations() {
        int count = 0;
        for (int slot = 0; slot < AnimationCache::capacity; ++slot)
            count += g->m_animations.at(slot) != nullptr;
        return count;
    }

    // Its waves bring kinds that the first stage has not met.
    static constexpr int laterStage = 150;
    GameManager& battle = gameManager();
};

TEST_F(BattleFlowTest, AStageLoadsRunsInAndCountsDown) {
    battle.startStage(0, 0);
    // Loading takes a fixed number of frames, and another test below picks its moments of
    // interruption around it.
    EXPECT_EQ(playState(), 121);
    EXPECT_EQ(battle.state(), BattleState::RunIn);
    const PlayerManager& units = *battle.m_playerManager;
    // An assertion, because the lines below dereference these pointers.
    ASSERT_TRUE(units.m_mainHero && units.m_myGate && units.m_enemyGate && units.m_cannon);
    EXPECT_TRUE(units.m_cannon->m_bUntargetable);
    EXPECT_EQ(battle.m_mapManager->m_target.get(), units.m_enemyGate.get());

    // 4 / 1.6 * 60 is 150, so 147 to 153 frames pass. The state after it comes to 58.25 with a
    // tolerance of 2, so 57 to 60 frames.
    EXPECT_NEAR(playState(), 4 / 1.6 * 60, 3);
    EXPECT_NEAR(playState(), 1.5 / 1.6 * 60 + 2, 2);
    EXPECT_TRUE(battle.isPlaying());
    EXPECT_NE(units.m_enemyGate->m_motion, Motion::Walk);
}

TEST_F(BattleFlowTest, ACannonWithoutItsResearchesFiresPlainAndAtOnce) {
    // Plays only the loading, after which the cannon and its cooldown can be read. The -1 stands
    // for a missing cannon.
    const auto cannonOfNewStage = [&] {
        battle.startStage(0, 0);
        playState();
        const Player* cannon = battle.m_playerManager->m_cannon;
        return std::pair(cannon ? cannon->get(UnitStat::Attack) : VXInteger(-1),
                         InGameUI::Instance()->m_cannonCooldownMax);
    };
    const auto [attack, cooldown] = cannonOfNewStage();
    // Shows that the cooldown is above zero with the researches in place, so the zero expected
    // below comes from their absence.
    EXPECT_GT(cooldown, 0);

    std::vector<LabInfo>& researches = userData().m_battleResearch;
    // Cuts the list short from CannonAttack on, so those entries do not exist at all, rather than
    // being at level zero.
    researches.erase(researches.begin() + static_cast<int>(BattleResearch::CannonAttack), researches.end());
    EXPECT_EQ(cannonOfNewStage(), std::pair(attack, 0.0f));
}

TEST_F(BattleFlowTest, ARestartTakesBackTheBossesArenaAndOneBonusStage) {
    battle.startStage(0, 0);
    playUntil(BattleState::Playing);
    MapManager& map = *battle.m_mapManager;
    const float width = map.m_mapWidth;
    // Widens the field by hand instead of playing up to a boss.
    map.setMapWidth(width + 1080, false);
    userData().set(UserStat::BonusStagesLeft, 2);

    battle.initNewStage();
    EXPECT_EQ(map.m_mapWidth, width);
    // The gate has to stand within the restored width, not where the widened field would have put
    // it.
    EXPECT_LE(battle.m_playerManager->m_enemyGate->m_pos.x, width);
    EXPECT_EQ(userData().getInt(UserStat::BonusStagesLeft), 1);
    // What was loaded is still there, so the state that the restart enters lasts one frame,
    // against 121 for the first loading of this stage.
    EXPECT_EQ(playState(), 1);
}

TEST_F(BattleFlowTest, ANewStartLeavesNothingOfTheLastBehind) {
    // Breaks off a first start after the given number of frames, plays a second one into the fight
    // and then releases everything.
    const auto restartAndRelease = [&](int loadingFrames) {
        battle.startStage(0, 0);
        for (int i = 0; i < loadingFrames; ++i)
            frame();
        battle.startStage(0, 0);
        playUntil(BattleState::Playing);
        // Fills a slot with the hero so that the release has a link to clear.
        userData().m_normalBattle->m_slotLinkedPlayer[0] = battle.m_playerManager->m_mainHero;
        battle.releaseGameRes();
        EXPECT_FALSE(userData().m_normalBattle->m_slotLinkedPlayer[0]);
        // One more frame is painted after the release, when the battle's art is gone.
        frame();
    };
    // Loading takes 121 frames, so 0, 22 and 60 interrupt it at different depths, while 130 falls
    // nine frames into the run-in.
    for (const int loadingFrames : {0, 22, 60, 130}) {
        restartAndRelease(loadingFrames);
        for (const char* name : {"loading1", "loading2", "MAP_1", "hero1"})
            EXPECT_FALSE(g->findAnimation(name)) << name << " after " << loadingFrames;
    }
}

// Art that a stage asks for only when it needs it, as a summons does.
TEST_F(BattleFlowTest, StagesOnOneFieldLetGoOfTheArtThatNoneOfTheLastFewAskedFor) {
    battle.startStage(0, 0);
    playUntil(BattleState::Playing);
    PlayerManager& units = *battle.m_playerManager;
    const std::string_view once = battle.getStrData(unitId::splitterPiece, table::zombie::text::animation);
    const std::string_view everyStage = battle.getStrData(unitId::bloaterPiece, table::zombie::text::animation);
    // Both must be absent at first, or the count taken next would already include them.
    ASSERT_FALSE(g->findAnimation(once) || g->findAnimation(everyStage));
    const int settled = loadedAnimations();

    units.getPlayerAni(once);
    // Keeping the pointer lets the loop tell art that stayed from art that was dropped and loaded
    // again.
    VXAnimationInfo* const kept = units.getPlayerAni(everyStage);
    // The first name is asked for only before the loop, the second again at the end of each round.
    // Were artKeptForStages 3, the first would be found in stages 1 to 3 and gone in stage 4,
    // while the second stays throughout.
    for (int stage = 1; stage <= PlayerManager::artKeptForStages + 1; ++stage) {
        battle.initNewStage();
        EXPECT_EQ(g->findAnimation(once) != nullptr, stage <= PlayerManager::artKeptForStages) << "stage " << stage;
        EXPECT_EQ(g->findAnimation(everyStage), kept) << "stage " << stage;
        units.getPlayerAni(everyStage);
    }
    // Of the two only the second is left, and the restarts have piled up nothing else.
    EXPECT_EQ(loadedAnimations(), settled + 1);
}

TEST_F(BattleFlowTest, AStageOnTheSameFieldBringsTheArtOfItsWavesAndTheNextLetsItGo) {
    battle.startStage(0, 0);
    playUntil(BattleState::Playing);
    battle.loadChapterData(0);
    // Loads the later stage's data without starting it, so that the art its waves need can be
    // listed while the first stage's art is still loaded.
    battle.loadStageData(0, laterStage);
    std::set<std::string_view> newArt;
    for (const WAVE_INFO& wave : battle.m_stageInfo.m_waves) {
        for (const WAVE_ENEMY& entry : wave.m_entries) {
            // Inactive waves and entries without a positive id bring no one, so their art is not
            // expected.
            if (!wave.m_active || entry.id <= 0)
                continue;
            const std::string_view name = battle.getStrData(entry.id, table::zombie::text::animation);
            // Art that the first stage already has is left out, since going back to that stage
            // would not release it.
            if (!g->findAnimation(name))
                newArt.insert(name);
        }
    }
    // With an empty set the loops below would pass without checking anything.
    ASSERT_FALSE(newArt.empty());

    battle.initNewStage();
    for (const std::string_view name : newArt)
        EXPECT_TRUE(g->findAnimation(name)) << name;
    playUntil(BattleState::Playing);
    battle.loadStageData(0, 0);
    battle.initNewStage();
    // Gone with the very next stage, unlike the art of the test above, which was asked for through
    // getPlayerAni during a stage.
    for (const std::string_view name : newArt)
        EXPECT_FALSE(g->findAnimation(name)) << name;
}

TEST_F(BattleFlowTest, AFightIsHeard) {
    battle.startStage(0, 0);
    playUntil(BattleState::Playing);
    // The battle is already in Playing, so this plays the fight through to the state that follows
    // it.
    playState();
    for (const auto name : {sound::whoosh, sound::thump, sound::lastGroan, sound::missionAccomplished})
        EXPECT_THAT(audio.playedEffects, testing::Contains(VXSound::Instance()->getPath(name)));
    EXPECT_EQ(audio.music, VXSound::Instance()->getPath(sound::bg8));
}

TEST_F(BattleFlowTest, EachModeTakesItsOwnWayIntoPlay) {
    // A new player's subway gets one level with a single group of three walkers, which is the
    // enemy count expected below.
    userData().m_subway->m_levels.resize(1);
    userData().m_subway->m_levels[0].m_enemyGroup = {{{unitId::walker, 3}}};

    battle.startBattle(BattleMode::Subway);
    EXPECT_THAT(playUntil(BattleState::Playing), ElementsAre(BattleState::Loading, BattleState::SubwayStart));
    EXPECT_EQ(battle.m_playerManager->m_enemyCount, 3);
    EXPECT_EQ(battle.m_mapManager->m_mapWidth, 2020);

    // Starts straight out of the running subway fight, so the new mode also has to replace the old
    // field: the width goes from 2020 to 7000.
    battle.startBattle(BattleMode::HeroBattle);
    EXPECT_THAT(playUntil(BattleState::Playing), ElementsAre(BattleState::Loading, BattleState::ModeStart));
    EXPECT_EQ(battle.m_mapManager->m_mapWidth, 7000);

    battle.startBattle(BattleMode::WorldBoss);
    // Only the loading is played here, because the state right after it is the one to check.
    playState();
    EXPECT_EQ(battle.state(), BattleState::BossAppears);
    EXPECT_EQ(battle.m_mapManager->m_mapWidth, 4000);
}

TEST_F(BattleFlowTest, ASubwayWithoutLevelsSendsNoOneAndIsWonForNothing) {
    InfinityBattleInfo& subway = *userData().m_subway;
    subway.releaseLevelData();
    subway.m_currentLevel = 0;
    PlayerInfo& starter = *userData().findUnit(army::firstStarter);
    // Gives the player one unit in the line-up, which is the single unit that the battle has to
    // show below.
    starter.addCopy();
    userData().m_normalBattle->addSlot(&starter);
    userData().m_normalBattle->setSlot();
    const auto wallets = [] {
        std::vector<VXInteger> amounts;
        for (int which = 0; which < static_cast<int>(Wallet::Count); ++which)
            amounts.push_back(userData().wallet(static_cast<Wallet>(which)).get());
        return amounts;
    };
    // Taken before the start, so that a payment at any point of the battle would show in the
    // comparison at the end.
    const std::vector<VXInteger> before = wallets();

    battle.startBattle(BattleMode::Subway);
    EXPECT_THAT(playUntil(BattleState::Playing), ElementsAre(BattleState::Loading, BattleState::SubwayStart));
    EXPECT_EQ(battle.m_playerManager->m_enemyCount, 0);
    ASSERT_EQ(battle.m_playerManager->myUnits().size(), 1);
    // The unit in the battle must have the same attack as its entry in the user data, so a missing
    // level adds and takes nothing.
    const VXInteger attack = starter.get(UnitStat::Attack);
    EXPECT_EQ(battle.m_playerManager->myUnits().front()->get(UnitStat::Attack), attack);

    // With no enemy to beat, the first frame of play already wins.
    frame();
    EXPECT_EQ(battle.state(), BattleState::Won);
    // Plays out the victory, after which the battle loads a normal stage by itself.
    playState();
    EXPECT_EQ(battle.state(), BattleState::Loading);
    EXPECT_EQ(battle.mode(), BattleMode::NormalStage);
    EXPECT_EQ(wallets(), before);
}

TEST_F(BattleFlowTest, TheSkippedPrologueLeadsToTheFirstStage) {
    battle.startBattle(BattleMode::Intro);
    playUntil(BattleState::Prologue);
    // The button is pressed twice, 30 frames apart: first when the battle reports itself loaded,
    // then when it does not. Both presses have to work for the first stage to follow.
    for (int skips = 0; skips < 2; ++skips) {
        for (int i = 0; i < 30; ++i)
            frame();
        EXPECT_EQ(battle.isLoaded(), skips == 0);
        battle.doButtonPrologueSkip();
    }
    playState();
    EXPECT_EQ(battle.state(), BattleState::Loading);
    EXPECT_EQ(battle.mode(), BattleMode::NormalStage);
    EXPECT_FALSE(g->findAnimation("scene0") || g->findAnimation("scene1"));
}

TEST_F(BattleFlowTest, LabZombiesJoinMergeAndLoseTheirLinks) {
    BattleLink& link = neighbour::battle();
    std::array<ZombieLabOneZombieInfo, 2> zombies;
    for (ZombieLabOneZombieInfo& zombie : zombies)
        zombie.init();
    battle.startStage(0, 0);
    // Sent in while the stage is still loading, the zombie gets no unit, so both are added again
    // once the fight runs.
    link.addLabUnit(zombies[0]);
    EXPECT_FALSE(link.findLabUnit(zombies[0]));

    playUntil(BattleState::Playing);
    for (ZombieLabOneZombieInfo& zombie : zombies)
        link.addLabUnit(zombie);
    for (int i = 0; i < 120; ++i)
        frame();
    const LabUnitPair pair{link.findLabUnit(zombies[0]), link.findLabUnit(zombies[1])};
    ASSERT_TRUE(pair.first && pair.second);

    // The upgrade comes before the merge, so the unit that results already has the next id, one
    // above firstLabZombie.
    zombies[0].doUpgrade();
    link.mergeLabUnits(pair, zombies[0], nullptr);
    // Both units head for the same target and lose their link to the lab at once, before the merge
    // is finished.
    EXPECT_EQ(pair.first->m_mergeTarget, pair.second->m_mergeTarget);
    EXPECT_FALSE(pair.first->m_labZombie || pair.second->m_labZombie);
    for (int i = 0; i < 240; ++i)
        frame();
    // Looked up afresh and not through the pair, since the merge puts another unit in place of the
    // two. The second zombie is left without one.
    ASSERT_TRUE(link.findLabUnit(zombies[0]));
    EXPECT_EQ(link.findLabUnit(zombies[0])->id(), army::firstLabZombie + 1);
    EXPECT_FALSE(link.findLabUnit(zombies[1]));
}

TEST_F(BattleFlowTest, EveryMapReachesTheLeftEdgeOfTheWidestView) {
    // Set by hand, as no stage is started here, and the MapManager is the test's own and not the
    // battle's.
    battle.m_stageInfo.m_mapLength = 7000;
    MapManager map;
    std::vector<std::string> names{"MAP_14", "raid_bg1"};
    for (int number = 1; number <= 11; ++number)
        names.push_back("MAP_" + std::to_string(number));
    for (const std::string& name : names) {
        map.loadMap(name);
        ASSERT_TRUE(map.m_mapAni) << name;
        EXPECT_LT(map.m_laneTop, map.m_laneBottom) << name;
        // The left end shows at the start position, so the map has to be moved there before its
        // tiles are measured.
        map.moveToStart();
        for (const ANIROW& row : map.m_mapAni->rows) {
            const HITRECT& tile = row.frames.front().areas.front().drawn;
            // With a parallax of 0.5 and a half view of 800 the first product is 400, so the first
            // tile has to begin at -200 or further left.
            EXPECT_LE(row.parallax * map.m_halfViewWidth + 2 * tile.x, 0) << name << " is bare at its left end";
        }
    }
}

} // namespace
