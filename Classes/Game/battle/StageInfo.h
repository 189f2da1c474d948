#pragma once

#include "Game/data/RewardInfo.h"
#include "Game/units/BattleMode.h"
#include "Game/units/Wave.h"
#include "engine/core/Stat.h"

class VXExcel;

enum class StageStat { Row = 0, WaveCount = 6, EnemyLevel = 8, Count };

// The battle that is about to be loaded or is running. Its waves are also their own running state.
class StageInfo : public Stat {
public:
    static constexpr int waveCount = 10;
    // On an enemy-base stage it waits for the boss.
    static constexpr int escortWave = waveCount - 1;

    // The places in m_rewards.
    enum Reward { GoldReward, SapphireReward, FirstClearReward, RewardCount };
    // The places in m_modeValues, both in seconds.
    enum ModeValue { TimeLeft, TimeLimit, ModeValueCount };

    StageInfo() : Stat(StageStat::Count) {}

    // Clears the map, the strength and every wave. Mode, kind, boss, slots and rewards stay.
    void reset();
    // Becomes that stage of the normal mode.
    void load(const VXExcel& chapterTable, const VXExcel& enemyGroups, int chapter, int stage, float scale);
    // Becomes a battle of any other mode, on that mode's map.
    void prepare(BattleMode mode, float scale);

    bool isEnemyBaseStage() const { return m_stageKind == StageKind::EnemyBase; }
    std::string mapName() const { return "MAP_" + std::to_string(m_mapNo); }
    int enemyLevel() const { return getInt(StageStat::EnemyLevel); }
    int bossDataId() const { return m_bossId + 1; }

    BattleMode m_mode = BattleMode::NormalStage;
    StageKind m_stageKind = StageKind::None;
    std::uint16_t m_bossId = 0; // the boss's data id less 1
    std::int8_t m_mapNo = 0;
    float m_enemyFactor = 1;
    float m_mapLength = 0;
    std::array<float, ModeValueCount> m_modeValues{};
    std::array<WAVE_INFO, waveCount> m_waves{};
    std::array<WAVE_INFO, 3> m_baseWaves{}; // released by damage to the enemy gate; the last is never filled
    std::array<WAVE_INFO, 2> m_gateWaves{}; // only their timers are used: each raises one event gate
    std::array<START_GROUP, 2> m_startGroups{};
    std::array<int, 2> m_subGateX{}; // before scaling; 0 is none
    std::array<REWARD_INFO, RewardCount> m_rewards;
};
