#include "tests/support/Paths.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <vector>

namespace {

constexpr int smooth = 60;
constexpr int thrifty = 30;
// Fights lose and win by chance: one seed reaches stage 5 some 8% sooner or later at the other rate, either way, so
// ten seeds together still stray by 2.5%, past what this allows about one time in five. Thirty stray by 1.5%.
// scripts/soak plays more of them.
constexpr unsigned usualSeeds = 30;
constexpr const char* seedsVariable = "TARN_PACE_SEEDS";
constexpr double mostDifference = 0.03;

unsigned seedCount() {
    const char* wanted = std::getenv(seedsVariable);
    return wanted ? static_cast<unsigned>(std::stoul(wanted)) : usualSeeds;
}

// Plays every seed at that rate, each in a process of its own and all at once.
std::vector<std::unique_ptr<test::Process>> play(const std::filesystem::path& script, int framesPerSecond) {
    std::vector<std::unique_ptr<test::Process>> games;
    for (unsigned seed = 1; seed <= seedCount(); ++seed)
        games.push_back(std::make_unique<test::Process>(fmt::format("{} --seed {} --rate {} {}",
                                                                    (test::buildDir() / "bin/tarn-drive").string(),
                                                                    seed, framesPerSecond, script.string())));
    return games;
}

// The seconds of battle that all of them took, from the first frame of the fight. Loading takes a frame a step,
// so its length goes with the rate, and is left out.
double secondsFought(std::vector<std::unique_ptr<test::Process>>& games, int framesPerSecond) {
    static const std::regex frameKey(R"("frame":(\d+))");
    double seconds = 0;
    for (auto& game : games) {
        const auto [status, output] = game->finish();
        EXPECT_EQ(status, 0) << output;
        std::vector<double> frames;
        for (auto key = std::sregex_iterator(output.begin(), output.end(), frameKey); key != std::sregex_iterator();
             ++key)
            frames.push_back(std::stod((*key)[1]));
        if (frames.size() == 2)
            seconds += (frames[1] - frames[0]) / framesPerSecond;
    }
    return seconds;
}

// With the light graphics a phone draws half as many frames, and the battle must not fight the slower for it.
TEST(Pace, TheBattleReachesStageFiveAsSoonAtThirtyFramesASecondAsAtSixty) {
    const test::TempDir folder;
    const std::filesystem::path script = folder.path() / "pace.play";
    std::ofstream(script) << "start\nuntil battleState == Playing\nstate frame\nuntil stage == 5 600\nstate frame\n";

    auto smoothGames = play(script, smooth);
    auto thriftyGames = play(script, thrifty);
    const double atSixty = secondsFought(smoothGames, smooth);
    const double atThirty = secondsFought(thriftyGames, thrifty);
    ASSERT_GT(atSixty, 0);
    EXPECT_LT(std::abs(atThirty / atSixty - 1), mostDifference) << atSixty << " s at 60, " << atThirty << " s at 30";
}

} // namespace
