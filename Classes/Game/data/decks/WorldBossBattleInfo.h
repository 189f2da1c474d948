#pragma once

#include "Game/data/RewardInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"

// The world boss's deck and record.
// TODO(#8): the boss, its damage and its ranking.
class WorldBossBattleInfo : public NormalBattleInfo {
public:
    using NormalBattleInfo::NormalBattleInfo;

    // Runs both clocks. True when a phase has just ended, and the boss's attack is to be multiplied by attackGrowth().
    bool procBattle(float seconds);
    float attackGrowth() const { return m_attackBase + m_attackStep * static_cast<float>(m_phase); }
    // TODO(#8): submit the damage, without touching a request in flight.
    void doNetSendScore() {}

    int m_bossIndex = 1; // its row's key, and its level
    int m_bossId = 0;
    VXInteger m_bossHp;
    std::array<REWARD_INFO, 8> m_tiers; // four rewards, then in the amounts how each grows with the damage

    // Times are seconds.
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
};
