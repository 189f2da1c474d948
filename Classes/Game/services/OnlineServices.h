#pragma once

#include "Game/data/links/OnlineLink.h"

// The account, analytics and the review prompt, as the player's data and the battle see them.
class OnlineServices final : public OnlineLink {
public:
    // Once, at launch.
    static void start();

    bool isSignedIn() const override;
    std::string playerId() const override;
    std::string displayName() const override;
    void saveToCloud() override;
    void askForReview() override;
    void setAchievement(std::string_view key, int steps) override;
    void incrementAchievement(std::string_view name, int steps) override;
    void showAchievements() override;
    void submitScore(std::string_view leaderboard, std::int64_t score) override;
    void logEvent(std::string_view name, EventParameters parameters) override;
    void setScreenName(std::string_view name) override;
};
