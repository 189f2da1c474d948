#pragma once

#include "Game/data/links/LeaderboardLink.h"
#include "engine/graphics/VXUICanvas.h"

// The client of the leaderboard service. It is never painted. The sources are in leaderboard/.
class ToastRanking : public VXUICanvas, public LeaderboardLink {
public:
    // Keys of the settings store.
    static constexpr std::string_view endpointSetting = "LEADERBOARD_ENDPOINT";
    static constexpr std::string_view appKeySetting = "LEADERBOARD_APP_KEY";
    static constexpr std::string_view caFileSetting = "LEADERBOARD_CA_FILE";
    static constexpr std::string_view defaultAppKey = "Pr7wTc2LmQe9VuXb";
    // The account's own, which travels with its backup.
    static constexpr std::string_view secretSetting = "LEADERBOARD_SECRET";

    static constexpr int countryCount = 34;
    static constexpr int unknownCountry = 32;

    // First on the frame thread; from then on it is the leaderboard of the player's data.
    static ToastRanking* Instance();
    ToastRanking();

    // Made at the first call.
    static std::string playerSecret();
    // As this game makes them.
    static bool isPlayerSecret(std::string_view text);

    static int getLocalCodeToIndex();
    static int countryIndexOf(std::string_view code);
    // A name as the boards keep it: at most 16 bytes, and whole characters.
    static std::string getStringMaxSizeCut(std::string_view text);

    // The one in the settings, or else m_localService.
    LeaderboardService service() override;
    int countryIndex() const override { return getLocalCodeToIndex(); }

    bool submitScoreToast(RankingCall& call, std::string_view board, std::uint64_t score, std::string_view userId,
                          std::string_view extra, bool raw) const override;
    bool getPlayerDeckToast(RankingCall& call, std::string_view board, std::string_view userId) const override;
    bool getOnePlayerRankingToast(RankingCall& call, std::string_view board, std::string_view userId,
                                  BattleRankingInfo& entry, int factor) const override;
    bool getRankingToast(RankingCall& call, std::string_view board, std::string_view userId, int before,
                         int after) const override;
    bool getNextEnemysToast(RankingCall& call, std::string_view board, std::string_view userId, int before,
                            int after) const override;
    bool getTopPlayersScoresToast(RankingCall& call, std::string_view board, int count,
                                  std::vector<BattleRankingInfo>& list) const override;
    bool deleteScoreToast(RankingCall& call, std::string_view board, std::string_view userId) const;

    // Asked on the frame thread, before each request, while no endpoint is set.
    std::function<LeaderboardService()> m_localService;
};

// The service's number for that board in that world; empty for an unknown board.
std::string getToastFactor(std::string_view board, int world);
// By a digit from "1" to "8"; empty for anything else.
std::string_view getLeaderBoardName(std::string_view digit);
bool utf8_check_is_valid(std::string_view text);
