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

// Fewer than the game's first page of a board holds, so that a new player sees the weakest of them and himself.
constexpr int opponentCount = 40;
// A new player, at 1000 points, stands among the weakest twenty.
constexpr int weakestPoints = 805;
constexpr int pointsApart = 20;
constexpr int unitCount = HeroBattleInfo::lastDeckUnit - HeroBattleInfo::firstDeckUnit + 1;

// What the weakest and the strongest opponent have; those between grow steadily. The weakest stand a little above a
// new player: stage 1, a few dozen zombies, a first try at the boss, and one unit's 10,000 power.
struct Span {
    double weakest = 0;
    double strongest = 0;
};
constexpr Span stagesReached{2, 6000};
constexpr Span zombiesKilled{50, 5e7};
constexpr Span worldBossDamage{1.2e4, 1e11};
constexpr Span deckPower{2, 2e6}; // in the score's units of power
constexpr Span unitLevels{10, 5000};

// Strides that spread the opponents over the countries and the units.
constexpr int countryStride = 7;
constexpr int unitStrideByOpponent = 13;
constexpr int unitStrideByWorld = 5;
constexpr int unitStrideBySlot = 16;
constexpr int opponentsPerEnchant = 5;
constexpr int opponentsPerSkillLevel = 10;

class Opponent {
public:
    Opponent(Scores& scores, int world, int number) : m_scores(scores), m_world(world), m_number(number) {}

    void enterAllBoards() {
        const std::string name = fmt::format("Practice {}", m_number + 1);
        const int country = m_number * countryStride % ToastRanking::unknownCountry;
        enter(board::stage, board::countScore(m_number + along(stagesReached), country), name);
        enter(board::kills, board::countScore(along(zombiesKilled), country), name);
        enter(board::worldBoss, board::countScore(along(worldBossDamage), country), name);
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
    std::int64_t along(Span span) const {
        return std::llround(span.weakest * std::pow(span.strongest / span.weakest, m_number / (opponentCount - 1.0)));
    }

    // The places of one deck hold different units.
    int unitAt(int slot) const {
        return (m_number * unitStrideByOpponent + m_world * unitStrideByWorld + slot * unitStrideBySlot) % unitCount;
    }

    std::uint64_t unitCode(int slot) const {
        return HeroBattleInfo::packUnit(HeroBattleInfo::firstDeckUnit + unitAt(slot),
                                        static_cast<int>(along(unitLevels)), m_number / opponentsPerEnchant,
                                        m_number * gradeCount / opponentCount);
    }

    std::string skillLevels() const {
        return fmt::format("{0:02}{0:02}{0:02}{0:02}", 1 + m_number / opponentsPerSkillLevel);
    }

    std::uint64_t deckScore() const {
        std::uint64_t score = m_number + along(deckPower);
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
