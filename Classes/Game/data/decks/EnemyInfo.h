#pragma once

#include "Game/data/units/PlayerInfo.h"

// One opponent of the hero battle, and how the fight against it stands.
struct EnemyInfo {
    static constexpr int deckSize = 3;

    // Nobody has fallen and no bout has been played.
    void resetFight() {
        m_enemyDown = m_myDown = {};
        m_waves = m_myWaveWins = m_enemyWaveWins = 0;
    }

    int m_points = 0;
    int m_rank = 0;
    int m_country = 0;
    std::string m_userId;
    std::string m_name;
    bool m_won = false; // the player has, the last time
    bool m_fought = false;
    std::array<bool, deckSize> m_enemyDown{};
    std::array<bool, deckSize> m_myDown{};
    std::array<PlayerInfo, deckSize> m_deck; // id 0 is an empty place
    int m_waves = 0;                         // bouts played
    int m_myWaveWins = 0;
    int m_enemyWaveWins = 0;
};
