#pragma once

#include "Game/data/decks/EnemyInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"

// The hero battle: a deck of three that is published on the leaderboards, three opponents drawn from the players
// ranked nearby, and the mode's opening hours. The sources are in hero/, one for each group below.
class HeroBattleInfo : public NormalBattleInfo {
public:
    static constexpr int enemyCount = 3;
    // The ids that a deck can hold.
    static constexpr int firstDeckUnit = 1013;
    static constexpr int lastDeckUnit = 1057;

    using NormalBattleInfo::NormalBattleInfo;

    // The opponents and the hours (Record.cpp)

    // Also forgets the opponents.
    void reset() override;
    // Makes it the current opponent, with nothing left over from an earlier fight.
    void beginFight(EnemyInfo& enemy);
    // Notes that a unit of the bout has fallen. Its place says whose it was: a confused one may die on the other side.
    void markDown(const Player* unit);
    bool hasFoughtAll() const;

    // Closed on Saturdays until 03:00, and paying no ranking reward until noon, both in UTC+9.
    bool canBattle() const;
    bool canGetRankingReward() const;
    // The end of the current six-hour period, in seconds after the start of the day.
    int getResetTime() const;
    int getRemainTimeToReloadBattleInfo() const;
    // Whether a new period has begun since the opponents were drawn.
    bool canResetToReloadBattleInfo() const;
    // Notes that they have been drawn in this period.
    void stampPeriod();
    bool canReciveRanking() const override { return isStale(m_rankingList); }

    // A unit as a leaderboard entry, and the file (Encoding.cpp)

    // Its id, level, enchant level and grade; 0 for an empty slot.
    std::uint64_t getNetDeckPlayerBaseInfo(int slot);
    static std::uint64_t packUnit(int id, int level, int enchant, int grade);
    // Whether packUnit can have made it.
    static bool isUnitCode(std::uint64_t code);
    // Its four skill levels, two digits each.
    std::string getNetDeckPlayerSkillInfo(int slot);
    // Whether getNetDeckPlayerSkillInfo can have made it.
    static bool isSkillText(std::string_view levels);
    // What comes from other players is not trusted: a unit that cannot be is no unit, and a bad level is left out.
    static void setNetDeckPlayerBaseInfo(PlayerInfo& unit, std::uint64_t code);
    static void setNetDeckPlayerSkillInfo(PlayerInfo& unit, std::string_view levels);
    // Both of these, and all that follows from them.
    static void setNetDeckPlayer(PlayerInfo& unit, std::uint64_t code, std::string_view levels);

    SaveWriter encode() const override;

    // Requests (Requests.cpp). None of these resets the queued actions.

    enum class Request {
        SendDeck,
        SendPoints,
        SendScore,
        GetEnemyDecks,
        GetRange,
        GetTopList,
        GetNextEnemies,
        GetOwnEntry,
        GetOwnDeck,
        GetPlayerDeck,
    };

    void doNetSendDeckInfo() { startRequest(Request::SendDeck); }
    void doNetSendBattleRankingInfo(std::string_view board);
    // Neither continues nor completes a chain.
    void doNetSendRankingInfo(std::string_view board, std::uint64_t score);
    void doNetGetAllEenmyDeckInfo() { startRequest(Request::GetEnemyDecks); }
    void doNetGetRankingInfo(std::string_view board);
    void doNetGetBattleTopRankingInfo() { startRequest(Request::GetTopList); }
    // Draws three opponents and fetches their decks.
    void doNetGetNextEnemysInfo() { startRequest(Request::GetNextEnemies); }
    void doNetGetMyBattleRankingInfo() { startRequest(Request::GetOwnEntry); }
    // Runs nothing: a published deck may be older than the player's units, so it is never taken back.
    void doNetGetMyDeckInfo() { startRequest(Request::GetOwnDeck); }
    // Into m_rankerDeck.
    void doNetGetPlayerDeckInfo(std::string_view userId);

    void run() override;
    void netSendDeckInfo();
    void netSendBattleRankingInfo();
    void netSendRankingInfo();
    void netGetAllEenmyDeckInfo();
    void netGetRankingInfo();
    void netGetBattleTopRankingInfo();
    void netGetNextEnemysInfo();
    void netGetMyBattleRankingInfo();
    void netGetMyDeckInfo();
    void netGetPlayerDeckInfo();

    std::array<EnemyInfo, enemyCount> m_enemies;
    // The player's own entry before the last fight, to show the change.
    int m_prevPoints = 0;
    int m_prevRank = 0;
    std::array<PlayerInfo, EnemyInfo::deckSize> m_rankerDeck;
    // Of the running bout: the player's three places, then the opponent's.
    std::array<WeakPtr<Player>, 2 * EnemyInfo::deckSize> m_battlePlayers;
    _FILETIME m_reloadStamp = gametime::dayAgo(); // the end of the period in which the opponents were drawn
    EnemyInfo* m_currentEnemy = nullptr;
    bool m_enemiesFound = false;
    bool m_adReloadUsed = false; // in this period

protected:
    void decode(SaveReader& file) override;

private:
    void restoreOwnSlot(int slot, std::uint64_t code);
};
