#pragma once

#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "engine/core/GameClock.h"

// One opponent, and how the fight against it stands.
struct EnemyInfo {
    static constexpr int deckSize = 3;

    std::array<PlayerInfo, deckSize> m_deck;
    int m_waves = 0; // bouts played
    int m_myWaveWins = 0;
    int m_enemyWaveWins = 0;
    std::array<bool, deckSize> m_myDown{};
    std::array<bool, deckSize> m_enemyDown{};
};

// The hero battle's deck, its opponents and its opening hours.
// TODO(#8): the opponents, the deck file and the leaderboard requests.
class HeroBattleInfo : public NormalBattleInfo {
public:
    using NormalBattleInfo::NormalBattleInfo;

    bool load() override { return false; }

    // Closed on Saturdays until 03:00, and paying no ranking reward until noon, both in UTC+9.
    bool canBattle() const;
    bool canGetRankingReward() const;
    // Whether a new six-hour period has begun since the opponents were drawn.
    bool canResetToReloadBattleInfo() const;
    bool hasAllOpponents() const { return m_enemiesFound; }
    // Notes that a unit of the bout has fallen. Its place says whose it was: a confused one may die on the other side.
    void markDown(const Player* unit);

    void doNetSendDeckInfo() {}
    void doNetSendBattleRankingInfo(std::string_view /*board*/) {}
    void doNetGetBattleTopRankingInfo() {}
    void doNetGetMyBattleRankingInfo() {}

    // Of the running bout: the player's three places, then the opponent's.
    std::array<WeakPtr<Player>, 6> m_battlePlayers;
    EnemyInfo* m_currentEnemy = nullptr;
    bool m_enemiesFound = false;
    _FILETIME m_reloadStamp;
};
