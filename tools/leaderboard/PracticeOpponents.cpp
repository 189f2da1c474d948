#include "tools/leaderboard/PracticeOpponents.h"

#include "Game/data/Options.h"
#include "Game/data/decks/BattleRankingInfo.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/services/ToastRanking.h"
#include "tools/leaderboard/Scores.h"

#include <cmath>
#include <fmt/format.h>

namespace leaderboard {
namespace {

constexpr int opponentCount = 100;
// A new player, at 1000 points, stands among the weakest twenty.
constexpr int weakestPoints = 805;
constexpr int pointsApart = 20;
constexpr int unitCount = HeroBattleInfo::lastDeckUnit - HeroBattleInfo::firstDeckUnit + 1;

class Opponent {
public:
    Opponent(Scores& scores, int world, int number) : m_scores(scores), m_world(world), m_number(number) {}

    void enterAllBoards() {
        const std::string name = fmt::format("Practice {}", m_number + 1);
        const int country = m_number * 7 % ToastRanking::unknownCountry;
        enter(board::stage, board::countScore(m_number + along(3, 6000), country), name);
        enter(board::kills, board::countScore(along(100, 5e7), country), name);
        enter(board::worldBoss, board::countScore(along(1e4, 1e12), country), name);
        enter(board::power, deckScore(), name);
        enter(board::heroBattle, board::pointsScore(weakestPoints + pointsApart * m_number, country), name);
        for (int slot = 0; slot < std::ssize(board::heroDecks); ++slot)
            enter(board::heroDecks[slot], unitCode(slot), skillLevels());
    }

private:
    void enter(std::string_view board, std::uint64_t score, const std::string& extra) {
        m_scores.submit(std::stoi(getToastFactor(board, m_world)),
                        {fmt::format("practice-{}", m_number + 1), score, extra});
    }

    // Grows steadily from the weakest opponent to the strongest.
    std::int64_t along(double weakest, double strongest) const {
        return std::llround(weakest * std::pow(strongest / weakest, m_number / (opponentCount - 1.0)));
    }

    // The places of one deck hold different units.
    int unitAt(int slot) const { return (m_number * 13 + m_world * 5 + slot * 16) % unitCount; }

    std::uint64_t unitCode(int slot) const {
        return HeroBattleInfo::packUnit(HeroBattleInfo::firstDeckUnit + unitAt(slot), static_cast<int>(along(10, 5000)),
                                        m_number / 5, m_number * gradeCount / opponentCount);
    }

    std::string skillLevels() const { return fmt::format("{0:02}{0:02}{0:02}{0:02}", 1 + m_number / 10); }

    std::uint64_t deckScore() const {
        std::uint64_t score = m_number + along(1, 2e6);
        for (int slot = deckscore::maxSlots - 1; slot >= 0; --slot)
            score = score << deckscore::slotBits | unitAt(slot);
        return score;
    }

    Scores& m_scores;
    int m_world;
    int m_number;
};

} // namespace

void addPracticeOpponents(Scores& scores) {
    for (int world = 0; world < worldCount; ++world) {
        for (int number = 0; number < opponentCount; ++number)
            Opponent(scores, world, number).enterAllBoards();
    }
}

} // namespace leaderboard
