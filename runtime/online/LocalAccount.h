#pragma once

#include "runtime/FailureSwitches.h"
#include "runtime/online/AccountListener.h"

#include <functional>
#include <json/forwards.h>

namespace rt {

// The stand-in for a games service: one account for each data folder, kept in its "cloud" folder with its scores,
// achievements and saved games. Every run begins signed out, and every answer comes on a later frame.
class LocalAccount {
public:
    enum class Failure { SignIn, Scores, Saving, Loading, NoSavedGame };

    static constexpr std::string_view folder = "cloud/";

    // The account has this saved game from the start, empty until something is saved under its name.
    void setListener(AccountListener* listener, std::string_view savedGame);
    void setFailing(Failure failure, bool failing = true) { m_failures.set(failure, failing); }

    void signIn();
    void signOut();
    bool isSignedIn() const;
    // Empty while signed out. The fields are "name" and "display_name".
    std::string playerId() const;
    std::string accountField(std::string_view field) const;

    void submitScore(std::string_view leaderboard, std::int64_t score);
    void getMyScore(const ScoreQuery& query);
    void getPlayerCenteredScores(const ScoreQuery& query, int entries);
    void showLeaderboard(std::string_view leaderboard) const;
    void showAllLeaderboards() const { showLeaderboard("all"); }

    void incrementAchievement(std::string_view name, int steps);
    // Steps never go back.
    void setAchievementSteps(std::string_view name, int steps);
    void loadAchievements(bool reload);
    void showAchievements() const;

    void saveGameDataBinary(std::string_view name, Bytes bytes);
    void loadGameData(std::string_view name);
    void loadAllGameData() { loadGameData(m_savedGame); }

private:
    bool fails(Failure failure) const { return m_failures.fails(failure); }
    bool serves(Failure failure) const { return isSignedIn() && !fails(failure); }
    void answer(std::function<void(AccountListener&)> call);
    void raise(const char* group, std::string_view name, std::int64_t value);

    AccountListener* m_listener = nullptr;
    std::string m_savedGame;
    FailureSwitches<Failure> m_failures;
};

LocalAccount& localAccount();

} // namespace rt
