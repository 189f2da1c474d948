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

    static constexpr int penaltyCount = 3;

    bool hasBossEntrance() const { return m_boss == 1; }

    std::int16_t m_level = 0;
    std::uint16_t m_enemyLevel = 0;
    std::uint8_t m_boss = 0; // with any other value the level is one boss
    int m_rewardCount = 0;
    std::array<REWARD_INFO, 5> m_rewards;              // the first is for the first clear only
    std::array<BuffInfo, penaltyCount> m_penaltyBuffs; // they weaken the player's units
    std::array<Enemies, 5> m_enemyGroup{};
};

// The subway's levels, which are fought with the normal deck. GameManager spawns a level and runs its clock.
class InfinityBattleInfo : public NormalBattleInfo {
public:
    // The best stage from which the subway opens.
    static constexpr int openingStage = 12;

    using NormalBattleInfo::NormalBattleInfo;

    // The penalties' texts are those of the current language.
    void loadLevelData();
    void releaseLevelData() { m_levels.clear(); }
    int levelCount() const { return static_cast<int>(m_levels.size()); }
    // Null when there is no such level.
    const INFINITY_LEVELDATA* currentLevel() const {
        return static_cast<std::size_t>(m_currentLevel) < m_levels.size() ? &m_levels[m_currentLevel] : nullptr;
    }

    // A level is a single wave, and the subway has no leaderboard.
    void procNextWave() {}
    void run() override {}
    void doNetSendScore(std::string_view, std::uint64_t) override {}
    void doNetGetRanking() override {}
    void doNetGetMyRanking() override {}

    std::vector<INFINITY_LEVELDATA> m_levels;
    int m_currentLevel = 0;
};
