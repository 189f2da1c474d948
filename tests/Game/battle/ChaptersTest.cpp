/*
 * Plays whole stages from the real content pack and checks who wins, at each mix of three speeds,
 * two frame rates and drawing on or off. The constructor loads texts, tables and user data and
 * applies the pace; fight() then places the player at a stage, sets the army's level and steps the
 * battle until it is over. At the end no content lookup may have failed.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/UnitIds.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "tests/support/BattleStage.h"

#include <fmt/format.h>

namespace {

// The speed, the frames a second, and whether anything is drawn.
using Pace = std::tuple<BattleSpeed, int, bool>;

// The real chapters, fought by the main hero alone.
class ChaptersTest : public testing::TestWithParam<Pace>, public test::TestGraphics {
protected:
    static constexpr float patience = 900; // seconds of battle time

    ChaptersTest() : TestGraphics(test::Content::RealPack) {
        g->loadStrData();
        battle.loadExcelData();
        userData().init();
        const auto [speed, framesPerSecond, drawing] = GetParam();
        inGameUI().m_speedLevel = speed;
        interval = 1.0f / static_cast<float>(framesPerSecond);
        userData().m_options.powerSave = !drawing;
    }

    BattleState fight(int chapter, int stage, bool strong) {
        userData().set(UserStat::Chapter, chapter);
        userData().set(UserStat::Stage, stage);
        battle.startCurrentStage();
        // The enemy level is known only once the stage has started, so the levels are set after
        // that. An enemy level of 10 gives a strong army 300, a weak one stays at 1.
        const int level = strong ? battle.m_stageInfo.enemyLevel() * 20 + 100 : 1;
        userData().set(UserStat::AccountLevel, level);
        userData().findUnit(unitId::myGate)->set(UnitStat::Level, level);
        // A battle that outlasts the patience returns a state that is neither Won nor Lost, so a
        // stalemate fails the test instead of hanging it.
        for (float seconds = 0; seconds < patience && !battle.isOver(); seconds += battle.battleTime()) {
            nextFrame();
            g->m_deltaTime = g->m_frameTime = interval;
            battle.paint();
            if (battle.state() == BattleState::Loading)
                battle.drawGameLoading();
        }
        return battle.state();
    }

    GameManager& battle = gameManager();
    float interval = 0;
};

// Each stage meets a far stronger army at some paces and a new player's at the others.
TEST_P(ChaptersTest, TheFirstAMiddleAndTheLastStageEnd) {
    const int turn = static_cast<int>(inGameUI().m_speedLevel);
    for (int chapter = 0; chapter < chapterCount; ++chapter) {
        for (const int stage : {0, 80 + chapter, stagesPerChapter - 1}) {
            SCOPED_TRACE(fmt::format("stage {}-{}", chapter + 1, stage + 1));
            // With turn 1 the chapters 2, 5, 8 and so on are fought weak, with turn 2 it is 1, 4,
            // 7. Chapter 0 is always fought strong.
            const bool strong = chapter == 0 || (chapter + turn) % 3 != 0;
            EXPECT_EQ(fight(chapter, stage, strong), strong ? BattleState::Won : BattleState::Lost);
        }
    }
    EXPECT_EQ(rt::contentMisses().count(), 0);
}

std::string nameOf(const testing::TestParamInfo<Pace>& info) {
    const auto [speed, framesPerSecond, drawing] = info.param;
    // Test names take letters, digits and underscores and must differ, so all three values go in,
    // as in Speed1At60Undrawn.
    return fmt::format("Speed{}At{}{}", static_cast<int>(speed), framesPerSecond, drawing ? "" : "Undrawn");
}

INSTANTIATE_TEST_SUITE_P(Pace, ChaptersTest,
                         testing::Combine(testing::Values(BattleSpeed::Normal, BattleSpeed::Fast, BattleSpeed::Fastest),
                                          testing::Values(30, 60), testing::Bool()),
                         nameOf);

} // namespace
