#include "tools/leaderboard/PracticeOpponents.h"

#include "Game/data/Options.h"
#include "Game/data/decks/BattleRankingInfo.h"
#include "Game/data/decks/Boards.h"
#include "Game/services/ToastRanking.h"
#include "tests/support/Paths.h"
#include "tools/leaderboard/Scores.h"

#include <gtest/gtest.h>

namespace {

// The game's first page of a board shows this many entries.
constexpr int firstPage = 50;
// Within reach: a new player passes such an opponent after a little play.
constexpr double reach = 4;
constexpr int reachableCount = 2;
// From one opponent to the next stronger one, at most.
constexpr double steepestStep = 2;

double countOf(std::uint64_t score) {
    return static_cast<double>(score / 1000);
}
double powerOf(std::uint64_t score) {
    return static_cast<double>(score >> deckscore::slotBits * deckscore::maxSlots) * deckscore::powerUnit;
}
double pointsOf(std::uint64_t score) {
    return static_cast<double>(score / 100);
}

struct Board {
    std::string_view name;
    double newPlayer; // what a player has after the first tutorial
    double top;       // what the strongest opponent has at least
    double (*figureOf)(std::uint64_t score);
};

TEST(PracticeOpponents, AreWithinANewPlayersReachAndGrowSteadilyToTheTop) {
    const Board boards[] = {
        {board::stage, 1, 6000, countOf},          {board::kills, 40, 5e7, countOf},
        {board::worldBoss, 10'000, 1e11, countOf}, {board::power, 10'000, 2e10, powerOf},
        {board::heroBattle, 1000, 1500, pointsOf},
    };
    const test::TempDir folder;
    leaderboard::Scores scores((folder.path() / "db").string(), leaderboard::addPracticeOpponents);
    for (int world = 0; world < worldCount; ++world) {
        for (const Board& board : boards) {
            SCOPED_TRACE(testing::Message() << board.name << " of world " << world + 1);
            const auto entries = scores.fromRank(std::stoi(getToastFactor(board.name, world)), 1, firstPage + 1);
            ASSERT_GE(entries.size(), 2u);
            EXPECT_LT(entries.size(), firstPage) << "a new player would not see the weakest, nor himself";
            EXPECT_GE(board.figureOf(entries.front().score), board.top);

            int reachable = 0;
            for (std::size_t below = 1; below < entries.size(); ++below) {
                const double stronger = board.figureOf(entries[below - 1].score);
                const double weaker = board.figureOf(entries[below].score);
                EXPECT_LE(stronger, weaker * steepestStep) << "between ranks " << below << " and " << below + 1;
                if (weaker > board.newPlayer && weaker <= board.newPlayer * reach)
                    ++reachable;
            }
            EXPECT_GE(reachable, reachableCount);
        }
    }
}

} // namespace
