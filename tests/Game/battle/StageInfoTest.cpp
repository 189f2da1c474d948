/*
 * Writes a few cells into an otherwise zero stage table, lets StageInfo::load read them back and
 * checks the waves, gates, rewards and boss that come out. Each case goes through the fixture's
 * load(), which registers the tables with the runtime before the stage opens them by name. Wave
 * delays and intervals are thousandths of a second in the cells and seconds in the stage.
 */
#include "Game/battle/StageInfo.h"

#include "content/tables/chapter.h"
#include "engine/core/VXExcel.h"
#include "tests/support/TestRuntime.h"

#include <map>

namespace {

namespace column = table::chapter;

constexpr int pair = 7;
constexpr int unknownGroup = 99;

constexpr int wave(int firstColumn, int index) {
    return firstColumn + index * column::waveDelayStep;
}

class StageInfoTest : public testing::Test {
protected:
    // The cells go into the row of that stage in a table of 200.
    void load(const std::map<int, int>& cells, int chapter = 0, int row = 3) {
        // Rows are just wide enough for the last column of the escort wave; a cell beyond that
        // would be written past the row's end.
        test::IntRows rows(column::rowCount, std::vector(wave(column::waveCycles, StageInfo::escortWave) + 1, 0));
        for (const auto& [cell, value] : cells)
            rows[row][cell] = value;
        runtime.addTable("stages", rows);
        runtime.addTable("groups", {{pair, 10001, 2, 1001, 3, 0, 0, 0, 0, 0, 0}});
        stage.load(VXExcel("stages"), VXExcel("groups"), chapter, 3, 1);
    }

    test::TestRuntime runtime;
    StageInfo stage;
};

TEST_F(StageInfoTest, WavesComeSoonerAfterTheFirstChapter) {
    const std::map<int, int> cells{{column::waveDelay, 4000},
                                   {column::waveGroup, pair},
                                   {column::waveCycleInterval, 10000},
                                   {column::waveSpawnInterval, 1000}};
    // The delay halves in chapter 1, while both intervals shrink to 0.8: 10 s becomes 8 s.
    for (const auto& [chapter, delay, factor] : {std::tuple{0, 4.0f, 1.0f}, {1, 2.0f, 0.8f}}) {
        load(cells, chapter);
        EXPECT_FLOAT_EQ(stage.m_waves[0].m_delay, delay);
        EXPECT_FLOAT_EQ(stage.m_waves[0].m_cycleInterval, 10 * factor);
        EXPECT_FLOAT_EQ(stage.m_waves[0].m_spawnInterval, factor);
        EXPECT_EQ(stage.m_waves[0].m_entryCount, 2);
    }
}

TEST_F(StageInfoTest, AWaveNeedsADelayAndAKnownGroup) {
    load({{column::waveGroup, pair}, {wave(column::waveDelay, 1), 1000}, {wave(column::waveGroup, 1), unknownGroup}});
    EXPECT_FALSE(stage.m_waves[0].m_active);
    // Without a delay the group is not even read, though the table knows it.
    EXPECT_EQ(stage.m_waves[0].m_entryCount, 0);
    EXPECT_TRUE(stage.m_waves[1].m_active);
    EXPECT_EQ(stage.m_waves[1].m_entryCount, 0);
}

TEST_F(StageInfoTest, OnlyAnEnemyBaseStageHoldsItsEscortBack) {
    for (const int kind : {0, 1, 2, 4, 5}) {
        load({{column::kind, kind},
              {wave(column::waveDelay, StageInfo::escortWave), 1000},
              {wave(column::waveGroup, StageInfo::escortWave), pair}});
        EXPECT_EQ(stage.m_stageKind, kind == 4 ? StageKind::EnemyBase : StageKind::Normal);
        EXPECT_EQ(stage.m_waves.back().m_active, kind != 4);
        // The held wave still has its two entries, so it can be started later.
        EXPECT_EQ(stage.m_waves.back().m_entryCount, 2);
    }
}

TEST_F(StageInfoTest, EventGatesNeedTheFirstGateStop) {
    load({{column::eventGateDelay, 5000}});
    EXPECT_FALSE(stage.m_gateWaves[0].m_active);

    load({{column::eventGateDelay, 5000}, {column::gateStop, 500000}, {column::gateStopGroup, pair}});
    EXPECT_TRUE(stage.m_gateWaves[0].m_active);
    EXPECT_FALSE(stage.m_gateWaves[1].m_active);
    // 500000 becomes 50 here, a scale of 10000 instead of the 1000 of wave delays.
    EXPECT_FLOAT_EQ(stage.m_baseWaves[0].m_delay, 50);
    EXPECT_EQ(stage.m_baseWaves[0].m_entries[1].id, 10065);
}

TEST_F(StageInfoTest, ChaptersBeyondTheLastRepeatItsLastStage) {
    // Stage 3 of chapter 35 reads row 199, the last of the table, instead of row 3.
    load({{column::gold, 123}, {column::boss, 11001}}, 35, 199);
    EXPECT_EQ(stage.m_rewards[StageInfo::GoldReward].amount, 123);
    EXPECT_EQ(stage.bossDataId(), 11001);
}

TEST_F(StageInfoTest, ARowThatTheTableLacksIsAnEmptyStage) {
    load({{column::waveDelay, 1000}});
    runtime.addTable("short", {{1}});
    // The same object is loaded again, so values left from the first load would show.
    stage.load(VXExcel("short"), VXExcel(), 0, 150, 1);
    EXPECT_FALSE(stage.m_waves[0].m_active);
    EXPECT_EQ(stage.m_rewards[StageInfo::GoldReward].amount, 0);
}

} // namespace
