/*
 * Turns one row of a chapter table, or the choice of a special mode, into the settings of a
 * battle. load() wraps the row in a StageRow, clears the old state, fills the plain values and
 * hands the row to readRewards and readEnemies, which build the rewards, start groups, waves and
 * gate timers. prepare() serves modes that need no table row and sets little more than mode, kind,
 * map and length. Both call reset() first, because the waves double as running state and would
 * otherwise carry over from the battle before. Repeated columns are found by adding index times a
 * step to the first one.
 */
#include "Game/battle/StageInfo.h"

#include "Game/data/DataId.h"
#include "Game/data/Ratio.h"
#include "Game/data/Stages.h"
#include "content/tables/chapter.h"
#include "engine/core/VXExcel.h"
#include "engine/core/VXRandomUtility.h"

namespace {

namespace column = table::chapter;

// After the first chapter the waves come sooner and closer together.
constexpr float laterDelayFactor = 0.5f;
constexpr float laterIntervalFactor = 0.8f;
// In seconds; the cycle interval of the enemy-base waves, for which no column is read.
constexpr float baseWaveWait = 0.5f;

// An army id that a gate's wave may name, and the zombie that comes in its place.
constexpr int soldierInGateWave = 1001;
constexpr int soldierStandIn = 10065;

constexpr int heroBattleMaps = 5;
constexpr float heroBattleLength = 4000;
// The subway and the intro share a map but not its length: 2200 against 2500, before scaling.
constexpr std::int8_t subwayMap = 9;
constexpr float subwayLength = 2200;
constexpr std::int8_t introMap = 9;
constexpr float introLength = 2500;

// One row of a chapter table. A row that the table lacks reads as zeros.
class StageRow {
public:
    StageRow(const VXExcel& chapterTable, const VXExcel& enemyGroups, int row)
        : m_table(chapterTable), m_groups(enemyGroups), m_row(row) {}

    int operator[](int cell) const { return m_table.getInt(m_row, cell); }
    float seconds(int cell) const { return static_cast<float>((*this)[cell]) / 1000; }
    EnemyGroup group(int cell) const { return findEnemyGroup(m_groups, (*this)[cell]); }

private:
    // References, so a row must not outlive the two tables; load() keeps it only while it runs.
    const VXExcel& m_table;
    const VXExcel& m_groups;
    int m_row;
};

// A start position of 0 or less means no group: the other fields keep their defaults and the group
// table is not searched.
START_GROUP readStartGroup(const StageRow& row, int index) {
    const int offset = index * column::startXStep;
    START_GROUP group{.m_startX = row[column::startX + offset]};
    if (group.m_startX > 0) {
        group.m_spacing = row[column::startSpacing + offset];
        group.m_groupId = row[column::startGroup + offset];
        group.m_entries = row.group(column::startGroup + offset);
    }
    return group;
}

// The table's times are in milliseconds. In a later chapter a delay of 10000 becomes 10 s and then
// 5 s, and a spawn interval of 1000 becomes 0.8 s.
WAVE_INFO readWave(const StageRow& row, int index, bool isLaterChapter) {
    const int offset = index * column::waveDelayStep;
    const float intervalFactor = isLaterChapter ? laterIntervalFactor : 1;
    WAVE_INFO wave;
    wave.m_delay = row.seconds(column::waveDelay + offset) * (isLaterChapter ? laterDelayFactor : 1);
    wave.m_spawnInterval = row.seconds(column::waveSpawnInterval + offset) * intervalFactor;
    wave.m_cycleInterval = row.seconds(column::waveCycleInterval + offset) * intervalFactor;
    wave.m_cycles = wave.m_cyclesLeft = row[column::waveCycles + offset];
    // A delay of 0 marks an unused wave, so a wave meant to come at once still needs a small
    // positive one.
    wave.m_active = wave.m_delay > 0;
    if (wave.m_active)
        wave.setEntries(row.group(column::waveGroup + offset));
    return wave;
}

// Here m_delay is a ratio and not a time, since damage to the enemy gate releases these waves and
// not the clock.
WAVE_INFO readBaseWave(const StageRow& row, int index) {
    const int offset = index * column::gateStopStep;
    WAVE_INFO wave;
    wave.m_delay = ratioToFloat(row[column::gateStop + offset]);
    wave.m_spawnInterval = row.seconds(column::gateStopInterval + offset);
    wave.m_active = wave.m_delay > 0;
    if (!wave.m_active)
        return wave;

    wave.m_cycleInterval = baseWaveWait;
    wave.setEntries(row.group(column::gateStopGroup + offset));
    // Has to follow setEntries, as it works on the entries put there.
    for (WAVE_ENEMY& entry : wave.m_entries) {
        if (entry.id == soldierInGateWave)
            entry.id = soldierStandIn;
    }
    return wave;
}

WAVE_INFO readEventGate(const StageRow& row, int index) {
    WAVE_INFO timer;
    timer.m_delay = row.seconds(column::eventGateDelay + index * column::eventGateDelayStep);
    timer.m_active = timer.m_delay > 0;
    return timer;
}

void readRewards(const StageRow& row, StageInfo& stage) {
    const auto setReward = [&](StageInfo::Reward which, int id, int amount) {
        stage.m_rewards[which].id = id;
        stage.m_rewards[which].amount = amount;
    };
    setReward(StageInfo::GoldReward, item::gold, row[column::gold]);
    setReward(StageInfo::SapphireReward, item::sapphire, row[column::sapphire]);
    setReward(StageInfo::FirstClearReward, row[column::firstClearItem], row[column::firstClearAmount]);
}

void readEnemies(const StageRow& row, bool isLaterChapter, StageInfo& stage) {
    for (int i = 0; i < column::startXCount; ++i)
        stage.m_startGroups[i] = readStartGroup(row, i);
    for (int i = 0; i < column::subGateXCount; ++i)
        stage.m_subGateX[i] = row[column::subGateX + i];

    for (int i = 0; i < StageInfo::waveCount; ++i)
        stage.m_waves[i] = readWave(row, i, isLaterChapter);
    // Must follow the loop, which would set the flag again. Only the flag is cleared; the delay
    // and entries just read stay in the wave.
    if (stage.isEnemyBaseStage())
        stage.m_waves[StageInfo::escortWave].m_active = false;

    for (int i = 0; i < column::gateStopCount; ++i)
        stage.m_baseWaves[i] = readBaseWave(row, i);
    // An event gate sends the first enemy-base wave, so it needs one.
    if (stage.m_baseWaves.front().m_active) {
        for (int i = 0; i < column::eventGateDelayCount; ++i)
            stage.m_gateWaves[i] = readEventGate(row, i);
    }
}

} // namespace

void StageInfo::reset() {
    m_mapNo = 0;
    m_enemyFactor = 1;
    m_mapLength = 0;
    m_waves = {};
    m_baseWaves = {};
    m_gateWaves = {};
    m_startGroups = {};
    m_subGateX = {};
}

void StageInfo::load(const VXExcel& chapterTable, const VXExcel& enemyGroups, int chapter, int stage, float scale) {
    // Beyond the last chapter, its last stage goes on for ever.
    const int rowNumber = chapter < chapterCount ? stage : stagesPerChapter - 1;
    const StageRow row(chapterTable, enemyGroups, rowNumber);

    // Needed before the reads: the gate timers are filled only if the first enemy-base wave is
    // active, so old ones could survive otherwise.
    reset();
    m_mode = BattleMode::NormalStage;
    m_stageKind = row[column::kind] == column::kindIs::enemyBase ? StageKind::EnemyBase : StageKind::Normal;
    // Kept one less than the cell, and bossDataId() adds it back: a cell of 5 is stored as 4.
    m_bossId = static_cast<std::uint16_t>(row[column::boss] - 1);
    m_mapNo = static_cast<std::int8_t>(row[column::map]);
    m_enemyFactor = ratioToFloat(row[column::enemyFactor]);
    // The cell is unscaled: 3000 at a scale of 1.5 gives a map 4500 long.
    m_mapLength = static_cast<float>(row[column::mapLength]) * scale;
    set(StageStat::Row, rowNumber);
    set(StageStat::WaveCount, waveCount);
    set(StageStat::EnemyLevel, row[column::enemyLevel]);
    readRewards(row, *this);
    // Chapters count from 0, so the first one keeps the table's full times.
    readEnemies(row, chapter > 0, *this);
}

void StageInfo::prepare(BattleMode mode, float scale) {
    reset();
    m_mode = mode;
    // The intro keeps the kind that was set before; the other modes have none.
    if (mode != BattleMode::Intro)
        m_stageKind = StageKind::None;

    switch (mode) {
    case BattleMode::HeroBattle:
        m_mapNo = static_cast<std::int8_t>(VXRandomUtility::getRandomIntValue(1, heroBattleMaps));
        m_mapLength = heroBattleLength * scale;
        break;
    case BattleMode::Subway:
        m_mapNo = subwayMap;
        m_mapLength = subwayLength * scale;
        break;
    case BattleMode::Intro:
        m_mapNo = introMap;
        m_mapLength = introLength * scale;
        break;
    // A mode not named above is left with map 0 and length 0 from reset().
    default: break;
    }
}
