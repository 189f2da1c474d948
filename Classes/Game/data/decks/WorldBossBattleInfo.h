#pragma once

#include "Game/data/RewardInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"

// The world boss: a timed battle, fought with the normal deck, whose damage is the score. Its Stat text is the boss's
// name.
class WorldBossBattleInfo : public NormalBattleInfo {
public:
    static constexpr int tierCount = 4;
    static constexpr float battleSeconds = 180;
    // The best stage from which the world boss opens.
    static constexpr int openingStage = 15;

    using NormalBattleInfo::NormalBattleInfo;

    void reset() override;
    // Reads the boss and its rewards, and sets the damage and both clocks for a new battle.
    void loadWorldBossInfo();
    // Runs both clocks. True when a phase has just ended, and the boss's attack is to be multiplied by attackGrowth().
    bool procBattle(float seconds);
    float attackGrowth() const { return m_attackBase + m_attackStep * static_cast<float>(m_phase); }

    // These three do nothing for a player who is signed out, and each drops the actions queued before it.
    using NormalBattleInfo::doNetSendScore;
    // Submits the best damage. While a chain is in flight it goes beside it, and drops nothing.
    virtual void doNetSendScore();
    void doNetGetRanking() override;
    // And then the top list. Nothing for a blocked player.
    void doNetGetMyRanking() override;
    void run() override;
    bool canReciveRanking() const override { return isStale(m_bossList); }

    std::vector<BattleRankingInfo> m_bossList;
    BattleRankingInfo m_bossRanking;

    int m_bossIndex = 1; // its row's key, and its level
    int m_bossId = 0;
    VXInteger m_bossHp;
    // Each tier's item and base amount; after these, as amounts, each tier's factor of the damage.
    std::array<REWARD_INFO, 2 * tierCount> m_tiers;

    // Times are seconds.
    float m_firstPhaseTime = 0;
    float m_attackBase = 1;
    float m_attackStep = 0;
    float m_phaseStart = 0;
    float m_phaseStep = 0;
    float m_minPhaseTime = 0;

    int m_phase = 0;
    float m_phaseTimer = 0;
    float m_battleTime = 0;

    VXInteger m_damage;     // dealt to the boss in this battle
    VXInteger m_prevDamage; // before the last hit

private:
    void readBoss();
    void readRules();
    std::uint64_t bestScore() const;
};
