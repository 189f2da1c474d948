#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <json/reader.h>

#include <cstdlib>
#include <fstream>

namespace {

// A process holds one game, so whatever spans a restart runs tarn-drive.
class NewPlayer : public testing::TestWithParam<int> {
protected:
    // The state at the script's end.
    Json::Value run(const std::string& script, int seed = 1) {
        const auto file = [this](std::string_view name) { return (m_folder.path() / name).string(); };
        std::ofstream(file("script")) << script << "\nstate\n";
        const std::string command =
            fmt::format("'{}' --data '{}' --seed {} '{}' >'{}'", (test::buildDir() / "bin/tarn-drive").string(),
                        file("data"), seed, file("script"), file("output"));
        EXPECT_EQ(std::system(command.c_str()), 0) << script;

        std::ifstream output(file("output"));
        Json::Value state;
        for (std::string line; std::getline(output, line);)
            Json::Reader().parse(line, state);
        return state;
    }

private:
    test::TempDir m_folder;
};

class Seed : public NewPlayer {};
class Row : public NewPlayer {};

TEST_P(Seed, ARestartFindsWhatTheFirstMinutesWon) {
    const Json::Value left =
        run("autoplay 150\nexpect tutorial != 0\nexpect bestStage >= 2\nexpect squad > 0", GetParam());
    const Json::Value found =
        run("until texts has \"Touch to start\"\nwait 0.1\ntap 360 900\nuntil gameState == 1", GetParam());
    for (const char* key : {"gold", "jewel", "stage", "bestStage", "squad", "labZombies"})
        EXPECT_EQ(found[key], left[key]) << key;
}

TEST_P(Seed, TheGameCanBePlayedOnAfterAMonkey) {
    run("monkey 1000\nautoplay 20", GetParam());
}

TEST_P(Row, QuittingTheFirstTutorialLeavesAGameToPlay) {
    run(fmt::format("autoplay 200 tutorialRow >= {}\nexpect tutorial == 0", GetParam()));
    run("autoplay 300 bestStage >= 3\nexpect bestStage >= 3");
}

INSTANTIATE_TEST_SUITE_P(NewPlayer, Seed, testing::Values(1, 2));
// One row for each state that the save files pass through; scripts/soak tries them all.
INSTANTIATE_TEST_SUITE_P(NewPlayer, Row, testing::Values(0, 19, 29, 32, 39, 49));

} // namespace
