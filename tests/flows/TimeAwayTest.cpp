#include "Game/battle/GameManager.h"
#include "Game/lobby/LobbyMain.h"
#include "tests/flows/Flow.h"
#include "tests/support/DriveSessions.h"

#include <fmt/format.h>
#include <optional>
#include <regex>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view titleToGame =
    "until texts has \"Touch to start\"\nwait 0.1\ntap 360 900\nuntil gameState == InGame\n";

// The minutes of time away that the popup on screen shows, if it shows them.
std::optional<int> minutesAwayOnScreen(const Json::Value& texts) {
    const std::regex awayText(R"((\d+):(\d\d)h)");
    for (const Json::Value& text : texts) {
        std::smatch parts;
        const std::string line = text.asString();
        if (std::regex_match(line, parts, awayText))
            return std::stoi(parts[1]) * 60 + std::stoi(parts[2]);
    }
    return std::nullopt;
}

// Each run is a session of its own on the same folder, as a player's restarts are.
class ClockBetweenSessions : public testing::Test {
protected:
    // The state at the script's end.
    Json::Value run(std::string_view clock, const std::string& script) {
        return m_sessions.run(fmt::format("--clock {}", clock), script);
    }

private:
    test::DriveSessions m_sessions;
};

TEST_F(ClockBetweenSessions, ASessionOnAClockSetBackADayPaysNothingTwiceOnceTheClockIsRight) {
    const Json::Value left = run("2027-01-04T09:00:00Z", "veteran 40");
    ASSERT_EQ(left["clock"].asString().substr(0, 15), "2027-01-04T09:0");
    const Json::Value backDated = run("2027-01-03T09:05:00Z", std::string(titleToGame) + "wait 60");
    ASSERT_GT(backDated["stage"].asInt(), 40) << "the session wins stages, and with them moves the stamp";
    ASSERT_NE(backDated["lobbyPopup"], "OfflineReward");

    // Some 24 minutes passed since the first session, one of them played on the clock set back.
    const Json::Value right =
        run("2027-01-04T09:25:00Z", std::string(titleToGame) + "until lobbyPopup == OfflineReward 5\nwait 0.5");
    const std::optional<int> minutes = minutesAwayOnScreen(right["texts"]);
    ASSERT_TRUE(minutes) << right["texts"].toStyledString();
    EXPECT_LE(*minutes, 24);
    EXPECT_GE(*minutes, 20);
}

class ClockInPlay : public test::Flow {
protected:
    void SetUp() override { start(); }

    void winAStage() {
        ASSERT_TRUE(until([] { return gameManager().state() != BattleState::Won; }));
        ASSERT_TRUE(until([] { return gameManager().state() == BattleState::Won; }));
        ASSERT_TRUE(until([] { return gameManager().state() != BattleState::Won; }));
    }
    static bool offersTimeAway() { return lobbyMain().popup() == LobbyPopup::OfflineReward; }
    void collect() {
        game.wait(0.5);
        ASSERT_TRUE(game.tap("Collect"));
        ASSERT_TRUE(until([] { return lobbyMain().popup() == LobbyPopup::None; }));
    }
};

TEST_F(ClockInPlay, AClockSetAheadAndPutRightDoesNotHoldUpTimeAway) {
    const auto aDay = std::chrono::duration<double>(24h).count();
    game.away(aDay);
    ASSERT_TRUE(offersTimeAway());
    collect();
    winAStage();

    // Put right a day later: what the clock said ahead is not waited for.
    game.away(-aDay);
    EXPECT_FALSE(offersTimeAway());
    winAStage();
    game.away(std::chrono::duration<double>(1h).count());
    ASSERT_TRUE(offersTimeAway());
    EXPECT_EQ(gametime::whole<std::chrono::minutes>(userData().m_offline.awayTime), 60);
}

TEST_F(ClockInPlay, AWinOnAClockSetBackKeepsTheLaterStamp) {
    const auto halfAnHour = std::chrono::duration<double>(30min).count();
    winAStage();
    game.away(-halfAnHour);
    winAStage();
    // Put right again: the player never left.
    game.away(halfAnHour);
    EXPECT_FALSE(offersTimeAway());
}

} // namespace
