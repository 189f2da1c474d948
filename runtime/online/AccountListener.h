#pragma once

#include "runtime/Bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

enum class ConnectionStatus { Connected = 1000, Disconnected = 1001, Failed = 1002 };

struct SavedGame {
    std::string name;
    Bytes bytes;
};

// Which scores of a leaderboard are meant.
struct ScoreQuery {
    enum class Span { Daily, Weekly, AllTime };
    enum class Collection { Public, Friends };

    std::string leaderboard;
    Span span = Span::AllTime;
    Collection collection = Collection::Public;
};

// Hears the account service's answers, on the frame thread. An empty error text means success.
class AccountListener {
public:
    virtual ~AccountListener() = default;

    virtual void onConnectionStatusChanged(ConnectionStatus) {}
    virtual void onScoreSubmitted(std::string_view /*leaderboard*/, std::int64_t /*score*/) {}
    virtual void onMyScore(const ScoreQuery&, std::int64_t /*score*/) {}
    virtual void onMyScoreError(const ScoreQuery&, int /*code*/, std::string_view /*error*/) {}
    virtual void onPlayerCenteredScores(const ScoreQuery&, std::string_view /*json*/) {}
    virtual void onPlayerCenteredScoresError(const ScoreQuery&, int /*code*/, std::string_view /*error*/) {}
    virtual void onIncrementalAchievementUnlocked(std::string_view /*name*/) {}
    virtual void onIncrementalAchievementStep(std::string_view /*name*/, int /*steps*/) {}
    virtual void onIncrementalAchievementStepError(std::string_view /*name*/, std::string_view /*error*/) {}
    virtual void onAchievementUnlocked(std::string_view /*name*/) {}
    virtual void onAchievementUnlockError(std::string_view /*name*/, std::string_view /*error*/) {}
    virtual void onAchievementsLoaded(bool /*reloaded*/, std::string_view /*json*/) {}
    virtual void onSaveGameData(bool /*success*/, std::string_view /*error*/) {}
    // Null when there is no saved game.
    virtual void onLoadGameData(const SavedGame*, std::string_view /*error*/) {}
    virtual void onGameDataNames(std::span<const std::string> /*names*/, std::string_view /*error*/) {}
};

} // namespace rt
