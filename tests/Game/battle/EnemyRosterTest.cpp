/*
 * Sets the enemies of the real tables against a practice army and checks that they reach it, hurt
 * it and can be removed, with no content lookup failing. startSparring() prepares a quiet stage,
 * playUntil() steps the battle until a condition holds, and clearStreet() empties the field
 * between fights. A second test plays nothing and counts the different enemy animations that each
 * chapter's stage data calls for.
 */
#include "Game/battle/manager/Crowd.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/UnitIds.h"
#include "content/tables/zombie.h"
#include "runtime/ContentMisses.h"
#include "tests/support/BattleStage.h"

#include <algorithm>
#include <set>

namespace {

// The enemies of the real tables, with their real art.
class EnemyRosterTest : public testing::Test, public test::TestGraphics {
protected:
    EnemyRosterTest() : TestGraphics(test::Content::RealPack) {
        g->loadStrData();
        battle.loadExcelData();
        userData().init();
    }

    bool playUntil(const std::function<bool()>& done, int seconds) {
        // The condition is asked before every frame and once more on return, so it may also do
        // work, as the one in clearStreet() does.
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) {
            nextFrame();
            g->m_deltaTime = g->m_frameTime = frameTime;
            battle.paint();
            if (battle.state() == BattleState::Loading)
                battle.drawGameLoading();
        }
        return done();
    }

    // A first stage without waves, whose army cannot die and hardly hurts.
    void startSparring() {
        battle.startStage(0, 0);
        ASSERT_TRUE(playUntil([&] { return battle.state() == BattleState::Playing; }, 20));
        // Without waves the enemy under test is the only one to come, and the invulnerable gate
        // keeps the army from winning the stage meanwhile. A billion health lets damage show
        // without killing anybody.
        battle.m_stageInfo.m_waves = {};
        battle.m_playerManager->m_enemyGate->m_bInvulnerable = true;
        for (Player* unit : crowd::army()) {
            unit->set(UnitStat::MaxHp, plentyOfHp);
            unit->set(UnitStat::Hp, plentyOfHp);
        }
        ASSERT_TRUE(clearStreet());
    }

    bool armyIsHurt() const {
        return std::ranges::any_of(battle.m_playerManager->myUnits(),
                                   [](const Player* unit) { return unit->hp() < unit->maxHp(); });
    }

    // Kills every enemy but the gate, and whatever they leave behind.
    bool clearStreet() {
        return playUntil(
            [&] {
                battle.m_playerManager->calDrawOrder();
                for (Player* enemy : crowd::enemies()) {
                    // Enemies already dying are left to finish. The sweep runs each frame because
                    // a death can bring new enemies; a count of 1 means that just the gate is
                    // left.
                    if (enemy->id() != unitId::enemyGate && enemy->m_motion < Motion::Die)
                        enemy->setMotion(Motion::Die);
                }
                return battle.m_playerManager->m_enemyCount == 1;
            },
            30);
    }

    static constexpr int plentyOfHp = 1'000'000'000;
    GameManager& battle = gameManager();
};

TEST_F(EnemyRosterTest, EveryFighterReachesTheArmyHurtsItAndLeaves) {
    const VXExcel& zombies = tables().m_zombie;
    for (int row = 0; row < zombies.m_rows; ++row) {
        const int id = zombies.getInt(row, table::zombie::id);
        const bool fights = zombies.getInt(row, table::zombie::cooldown1) >= 0 && id != unitId::zombieHealer;
        const bool needsPlacing =
            isAnyOf(id, unitId::worldBoss, unitId::summonedDigger) || std::ranges::count(unitId::bossTrucks, id) > 0;
        if (!fights || needsPlacing)
            continue;
        SCOPED_TRACE(id);
        // A failed ASSERT leaves only the function it stands in, so this wrapper is what stops the
        // test when the preparation fails.
        ASSERT_NO_FATAL_FAILURE(startSparring());
        ASSERT_TRUE(battle.m_playerManager->addEnemy(id, 1000, 1));
        EXPECT_TRUE(playUntil([&] { return armyIsHurt(); }, 60));
        // Never true on purpose: twenty more seconds let later attacks run, so that art they lack
        // turns up among the misses.
        playUntil([] { return false; }, 20);
        EXPECT_TRUE(clearStreet());
        battle.releaseGameRes();
    }
    EXPECT_THAT(rt::contentMisses().list(), testing::IsEmpty());
}

TEST_F(EnemyRosterTest, NoChapterSendsMoreKindsThanTheAnimationCacheHolds) {
    constexpr std::size_t mostKinds = 50;
    for (int chapter = 0; chapter < 35; ++chapter) {
        std::set<std::string_view> animations;
        const auto add = [&](int id) {
            // Ids below the first zombie are not counted. The set holds animation names, so two
            // enemies that share one take a single place.
            if (id >= firstId::zombie)
                animations.insert(tables().getStrData(id, table::zombie::text::animation));
        };
        for (int stage = 0; stage < 200; ++stage) {
            battle.loadStageData(chapter, stage);
            if (battle.m_stageInfo.isEnemyBaseStage())
                add(battle.m_stageInfo.bossDataId());
            for (const WAVE_INFO& wave : battle.m_stageInfo.m_waves)
                std::ranges::for_each(wave.m_entries, add, &WAVE_ENEMY::id);
        }
        EXPECT_LE(animations.size(), mostKinds) << "chapter " << chapter;
    }
}

} // namespace
