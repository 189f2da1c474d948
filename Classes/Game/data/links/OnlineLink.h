#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

using EventParameters = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// What the player's data asks of the online services. As it stands it answers for a player who is signed out.
class OnlineLink {
public:
    virtual ~OnlineLink() = default;

    virtual bool isSignedIn() const { return false; }
    virtual std::string playerId() const { return {}; }
    virtual std::string displayName() const { return {}; }
    // The device's country, as the leaderboards number it.
    virtual int countryIndex() const;
    virtual void saveToCloud() {}
    void saveToCloudIfSignedIn() {
        if (isSignedIn())
            saveToCloud();
    }
    // The prompt decides for itself whether it is due.
    virtual void askForReview() {}

    virtual void setAchievement(std::string_view /*key*/, int /*steps*/) {}
    virtual void incrementAchievement(std::string_view /*name*/, int /*steps*/) {}
    virtual void submitScore(std::string_view /*leaderboard*/, std::int64_t /*score*/) {}
    // To the leaderboard service, on a worker of its own: a request in flight is not disturbed, and nobody waits.
    virtual void submitRanking(std::string_view leaderboard, std::uint64_t score);
    virtual void logEvent(std::string_view /*name*/, EventParameters) {}
    virtual void setScreenName(std::string_view /*name*/) {}
    virtual void showAchievements() {}
};
