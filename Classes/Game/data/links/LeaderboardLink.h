#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BattleRankingInfo;

struct LeaderboardService {
    std::string endpoint; // scheme and host
    std::string appKey;
    std::string caFile; // the certificates to trust in place of the system's
    std::string secret; // the player's, which makes the entries that it writes first theirs alone
};

// All that one worker knows, copied on the frame thread, and all that it brings back.
struct RankingCall {
    LeaderboardService service;
    int world = 0;
    std::string playerId;
    std::string displayName;
    unsigned seed = 0;

    // Of the entry that getPlayerDeckToast has read last.
    std::uint64_t fetchedScore = 0;
    std::string fetchedExtra;
    std::string error;
    // What the frame thread is to do with the replies, in this order, even if a later request fails.
    std::vector<std::function<void()>> changes;
};

// The leaderboard client as the player's data sees it. As it stands it is a client without a network.
class LeaderboardLink {
public:
    static constexpr std::string_view networkError = "Network Error!!";
    // As a factor id: the board's own in the call's world.
    static constexpr int boardFactor = -1;

    virtual ~LeaderboardLink() = default;

    virtual LeaderboardService service() { return {}; }
    // The device's country, as scores carry it.
    virtual int countryIndex() const { return 0; }

    // The requests block, so only workers call them. They touch nothing but the call: an entry, a list or the player's
    // data is written by its `changes`. True when the service has done what was asked.

    // Unless it is raw, the extra is shortened like a name.
    virtual bool submitScoreToast(RankingCall& call, std::string_view /*board*/, std::uint64_t /*score*/,
                                  std::string_view /*userId*/, std::string_view /*extra*/, bool /*raw*/) const {
        return offline(call);
    }
    virtual bool getPlayerDeckToast(RankingCall& call, std::string_view /*board*/, std::string_view /*userId*/) const {
        return offline(call);
    }
    // The service's hero-battle points and world-boss damage replace the player's own.
    virtual bool getOnePlayerRankingToast(RankingCall& call, std::string_view /*board*/, std::string_view /*userId*/,
                                          BattleRankingInfo&, int /*factor*/) const {
        return offline(call);
    }
    // Keeps nothing of the reply.
    virtual bool getRankingToast(RankingCall& call, std::string_view /*board*/, std::string_view /*userId*/,
                                 int /*before*/, int /*after*/) const {
        return offline(call);
    }
    // Makes three of the user's neighbours on the board the opponents of the hero battle.
    virtual bool getNextEnemysToast(RankingCall& call, std::string_view /*board*/, std::string_view /*userId*/,
                                    int /*before*/, int /*after*/) const {
        return offline(call);
    }
    // Appends those who are not blocked, ranked without gaps.
    virtual bool getTopPlayersScoresToast(RankingCall& call, std::string_view /*board*/, int /*count*/,
                                          std::vector<BattleRankingInfo>&) const {
        return offline(call);
    }

    // The frame thread's: what the next request of a record is about, and how the last one went.
    std::string m_pendingBoard;
    std::uint64_t m_pendingScore = 0;
    std::string m_pendingUserId;
    // On from the start of a chain of requests to its end. Screens start no other meanwhile.
    bool m_busy = false;
    std::string m_lastError;

private:
    static bool offline(RankingCall& call) {
        call.error = networkError;
        return false;
    }
};
