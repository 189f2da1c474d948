/*
 * Plays scripted games from the first minutes on, several runs to a test. Each test owns one
 * DriveSessions, through which its runs follow one another, so a later script goes on from what
 * the earlier one left behind. The checks are the scripts' own expect lines and a comparison of
 * end states.
 */
#include "tests/support/DriveSessions.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

// Whatever spans a restart.
class NewPlayer : public testing::TestWithParam<int> {
protected:
    // The state at the script's end.
    Json::Value run(const std::string& script, int seed = 1) {
        return m_sessions.run(fmt::format("--seed {}", seed), script);
    }

private:
    test::DriveSessions m_sessions;
};

class Seed : public NewPlayer {};
class Row : public NewPlayer {};

TEST_P(Seed, ARestartFindsWhatTheFirstMinutesWon) {
    const Json::Value left =
        run("autoplay 150\nexpect tutorial != 0\nexpect bestStage >= 2\nexpect squad > 0", GetParam());
    const Json::Value found =
        run("until texts has \"Touch to start\"\nwait 0.1\ntap 360 900\nuntil gameState == InGame", GetParam());
    for (const char* key : {"gold", "jewel", "stage", "bestStage", "squad", "labZombies"})
        EXPECT_EQ(found[key], left[key]) << key;
}

TEST_P(Seed, TheGameCanBePlayedOnAfterAMonkey) {
    run("monkey 1000\nautoplay 20", GetParam());
}

TEST_P(Row, QuittingTheFirstTutorialLeavesAGameToPlay) {
    // For 19 the condition reads tutorialRow >= 19, and the tutorial value must still be 0 when
    // the run stops there.
    run(fmt::format("autoplay 200 tutorialRow >= {}\nexpect tutorial == 0", GetParam()));
    run("autoplay 300 bestStage >= 3\nexpect bestStage >= 3");
}

INSTANTIATE_TEST_SUITE_P(NewPlayer, Seed, testing::Values(1, 2));
// One row for each state that the save files pass through; scripts/soak tries them all.
INSTANTIATE_TEST_SUITE_P(NewPlayer, Row, testing::Values(0, 19, 29, 32, 39, 49));

} // namespace
