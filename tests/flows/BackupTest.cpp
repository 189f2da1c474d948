// A second game on a folder that remembers the sign-in of a first, whose backup is further along. Each game is a
// tarn-drive process of its own, as a player's restarts are.

#include "runtime/Bytes.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view question = "Your backup is further along";

// Signs in at the shop's first purchase, which backs up a game at best stage 41 with 14,000 jewels.
constexpr std::string_view firstGame = R"(start
give money.jewel 19500
tap "Shop"
wait 0.5
tap "5,500"
wait 0.5
tap "Yes"
wait 0.6
tap "Yes"
wait 3
stat BestStage 40
tap "5,500"
wait 0.5
tap "Yes"
until jewel == 14000 2
wait 3
expect bestStage == 41
)";

// One that backs up the game, with the shop open.
const std::string purchase = R"(give money.jewel 5500
tap "5,500"
wait 0.5
tap "Yes"
until jewel == 0 2
wait 1
)";

const std::string shopping = "tap \"Shop\"\nwait 0.5\n" + purchase;

const std::string firstGameRestored = R"(until gameState == Title 5
until gameState == InGame 60
expect bestStage == 41
expect jewel == 14000
)";

class FreshGame : public testing::Test {
protected:
    void SetUp() override {
        const auto [status, output] = play(firstGame);
        ASSERT_EQ(status, 0) << output;
        firstBackup = backup();
        ASSERT_FALSE(firstBackup.empty());
        clearGame();
    }

    // What a player who clears the game's files keeps: the settings, and the account. The copies go too, as the
    // game brings back any save that has one.
    void clearGame() const {
        fs::remove_all(data.path() / "asset_tarn");
        fs::remove_all(data.path() / ".generation/asset_tarn");
    }

    std::pair<int, std::string> play(std::string_view script) {
        const fs::path file = scripts.path() / fmt::format("{}.play", ++runs);
        std::ofstream(file) << script;
        return test::Process(fmt::format("{} --data {} {}", (test::buildDir() / "bin/tarn-drive").string(),
                                         data.path().string(), file.string()))
            .finish();
    }
    rt::Bytes backup() const {
        std::ifstream file(data.path() / "cloud/savetotal.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // The question as the title or the lobby asks it, and an answer.
    static std::string answer(std::string_view button) {
        return fmt::format("until texts has \"{}\" 30\nexpect texts has \"best stage 41, 14,000 jewels\"\n"
                           "wait 0.5\ntap \"{}\"\n",
                           question, button);
    }

    test::TempDir data;
    test::TempDir scripts;
    int runs = 0;
    rt::Bytes firstBackup;
};

TEST_F(FreshGame, IsAskedBeforeItsFirstPurchaseReplacesTheBackup) {
    const auto [status, output] =
        play(answer("Later") + "start\n" + shopping + answer("Later") + "wait 2\nexpect bestStage == 1\n");
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(backup(), firstBackup);
}

TEST_F(FreshGame, ReplacesTheBackupWhenTold) {
    ASSERT_EQ(play(answer("Later") + "start\n").first, 0);
    const auto [status, output] =
        play("start\n" + shopping + answer("Replace") + "wait 2\n" + purchase + "wait 2\nstate texts\n");
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(backup(), firstBackup);
    EXPECT_THAT(output, Not(HasSubstr(question))) << "the game's own backup was not replaced unasked";
    // Nothing to offer to the next new game.
    clearGame();
    EXPECT_EQ(play("start\n").first, 0);
}

TEST_F(FreshGame, RestoresTheBackupAtTheTitle) {
    const auto [status, output] = play(answer("Restore") + firstGameRestored);
    EXPECT_EQ(status, 0) << output;
}

TEST_F(FreshGame, RestoresTheBackupFromTheLobby) {
    const auto [status, output] = play(answer("Later") + "start\n" + shopping + answer("Restore") + firstGameRestored);
    EXPECT_EQ(status, 0) << output;
}

TEST_F(FreshGame, LetsTheTitlesReplaceGoOnAtTheFirstPurchase) {
    const auto [status, output] = play(answer("Replace") + "start\n" + shopping + "wait 2\nstate texts\n");
    ASSERT_EQ(status, 0) << output;
    EXPECT_THAT(output, Not(HasSubstr(question)));
    EXPECT_NE(backup(), firstBackup);
}

TEST_F(FreshGame, KeepsTheTitlesReplaceAcrossARestart) {
    ASSERT_EQ(play(answer("Replace") + "start\n").first, 0);
    const auto [status, output] = play("start\n" + shopping + "wait 2\nstate texts\n");
    ASSERT_EQ(status, 0) << output;
    EXPECT_THAT(output, Not(HasSubstr(question))) << "the player was asked again what they had answered";
    EXPECT_NE(backup(), firstBackup);
}

} // namespace
