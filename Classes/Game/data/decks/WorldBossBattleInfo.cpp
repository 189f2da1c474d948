#include "Game/data/decks/WorldBossBattleInfo.h"

#include <algorithm>

bool WorldBossBattleInfo::procBattle(float seconds) {
    m_battleTime -= seconds;
    m_phaseTimer -= seconds;
    if (m_phaseTimer >= 0)
        return false;
    ++m_phase;
    m_phaseTimer = std::max(m_phaseStart - m_phaseStep * static_cast<float>(m_phase), m_minPhaseTime);
    return true;
}
