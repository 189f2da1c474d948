#pragma once

#include "Game/data/RewardInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/BuffInfo.h"

// One level of the subway.
struct INFINITY_LEVELDATA {
    struct Enemies {
        int id = 0; // 0 is an empty entry
        int count = 0;
    };

    bool hasBossEntrance() const { return m_boss == 1; }

    int m_enemyLevel = 1;
    int m_boss = 0; // with any other value the level is one boss
    int m_rewardCount = 0;
    std::array<REWARD_INFO, 5> m_rewards;
    std::array<BuffInfo, 3> m_penaltyBuffs;
    std::array<Enemies, 5> m_enemyGroup{};
};

// The subway's deck and levels. GameManager spawns a level and runs its clock.
class InfinityBattleInfo : public NormalBattleInfo {
public:
    using NormalBattleInfo::NormalBattleInfo;

    // TODO(#8): read the levels, with their rewards.
    void loadLevelData() {}
    // Null when there is no such level.
    const INFINITY_LEVELDATA* currentLevel() const {
        return static_cast<std::size_t>(m_currentLevel) < m_levels.size() ? &m_levels[m_currentLevel] : nullptr;
    }

    std::vector<INFINITY_LEVELDATA> m_levels;
    int m_currentLevel = 0;
};
