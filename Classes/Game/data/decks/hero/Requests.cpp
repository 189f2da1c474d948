/*
 * Exchanges hero-battle scores, decks and rankings with the leaderboard. A doNet method leaves its
 * arguments in the shared link's pending fields and starts a request; run then picks the matching
 * method, which hands request a function that does the work. That function talks to the service
 * through a RankingCall and queues its deck changes there, so that the game's objects are touched
 * on the frame thread and not by the worker.
 */
#include "Game/data/decks/HeroBattleInfo.h"

#include "Game/data/UserDataManagerBase.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/UnsentScores.h"
#include "Game/data/links/Neighbours.h"

#include <algorithm>

namespace {

constexpr int topListSize = 30;
constexpr int placesAbove = 10;
constexpr int placesBelow = 30;
constexpr int opponentRange = 10;

struct PublishedUnit {
    std::string_view board;
    std::uint64_t code = 0;
    std::string skills;
};

using TakeUnit = std::function<void(int slot, std::uint64_t code, std::string_view skills)>;

// On a worker; `take` runs later, on the frame thread, for each unit that has arrived.
bool fetchDeck(const LeaderboardLink& client, RankingCall& call, std::string_view userId, const TakeUnit& take) {
    for (int slot = 0; slot < EnemyInfo::deckSize; ++slot) {
        if (!client.getPlayerDeckToast(call, board::heroDecks[slot], userId))
            return false;
        // bind_front copies the callback and the fetched values, because the next slot's fetch
        // reuses the same fields of the call and the caller's callback is a temporary.
        call.changes.push_back(std::bind_front(take, slot, call.fetchedScore, call.fetchedExtra));
    }
    return true;
}

TakeUnit into(std::array<PlayerInfo, EnemyInfo::deckSize>& deck) {
    // Holds the deck by reference, so the deck has to outlive the queued changes; the callers pass
    // arrays that belong to the HeroBattleInfo object.
    return [&deck](int slot, std::uint64_t code, std::string_view skills) {
        HeroBattleInfo::setNetDeckPlayer(deck[slot], code, skills);
    };
}

} // namespace

void HeroBattleInfo::doNetSendBattleRankingInfo(std::string_view boardName) {
    LeaderboardLink& client = neighbour::leaderboard();
    client.m_pendingBoard = boardName;
    client.m_pendingScore = board::pointsScore(m_user.get(UserStat::HeroBattlePoints), client.countryIndex());
    // Kept before the request starts, so the points are still in the settings if sending them
    // fails.
    unsentScore::keep(boardName, client.m_pendingScore);
    startRequest(Request::SendPoints);
}

void HeroBattleInfo::doNetSendRankingInfo(std::string_view board, std::uint64_t score) {
    neighbour::leaderboard().m_pendingBoard = board;
    neighbour::leaderboard().m_pendingScore = score;
    startRequest(Request::SendScore);
}

void HeroBattleInfo::doNetGetRankingInfo(std::string_view board) {
    neighbour::leaderboard().m_pendingBoard = board;
    startRequest(Request::GetRange);
}

void HeroBattleInfo::doNetGetPlayerDeckInfo(std::string_view userId) {
    neighbour::leaderboard().m_pendingUserId = userId;
    startRequest(Request::GetPlayerDeck);
}

void HeroBattleInfo::run() {
    switch (m_requestType.as<Request>()) {
    case Request::SendDeck: return netSendDeckInfo();
    case Request::SendPoints: return netSendBattleRankingInfo();
    case Request::SendScore: return netSendRankingInfo();
    case Request::GetEnemyDecks: return netGetAllEenmyDeckInfo();
    case Request::GetRange: return netGetRankingInfo();
    case Request::GetTopList: return netGetBattleTopRankingInfo();
    case Request::GetNextEnemies: return netGetNextEnemysInfo();
    case Request::GetOwnEntry: return netGetMyBattleRankingInfo();
    case Request::GetPlayerDeck: return netGetPlayerDeckInfo();
    case Request::GetOwnDeck: return;
    }
}

// An empty slot is not sent, so its old entry stays on the service.
void HeroBattleInfo::netSendDeckInfo() {
    // Gathered before the request and copied into it, so that the worker does not read the slots
    // while the game may be changing them.
    std::vector<PublishedUnit> units;
    for (int slot = 0; slot < EnemyInfo::deckSize; ++slot) {
        if (getSlot(slot))
            units.push_back({board::heroDecks[slot], getNetDeckPlayerBaseInfo(slot), getNetDeckPlayerSkillInfo(slot)});
    }
    request([units](const LeaderboardLink& client, RankingCall& call) {
        // Stops at the first failed submission, by which time earlier slots may already be updated
        // on the service. With no units it succeeds without sending anything.
        return std::ranges::all_of(units, [&](const PublishedUnit& unit) {
            return client.submitScoreToast(call, unit.board, unit.code, call.playerId, unit.skills, true);
        });
    });
}

void HeroBattleInfo::netSendBattleRankingInfo() {
    const LeaderboardLink& client = neighbour::leaderboard();
    request(submission(client.m_pendingBoard, client.m_pendingScore));
}

void HeroBattleInfo::netSendRankingInfo() {
    const LeaderboardLink& client = neighbour::leaderboard();
    request(submission(client.m_pendingBoard, client.m_pendingScore), [] {});
}

void HeroBattleInfo::netGetAllEenmyDeckInfo() {
    std::array<std::string, enemyCount> userIds;
    // The ids are copied for the worker, which then needs m_enemies only to name the places its
    // queued changes will write to.
    std::ranges::transform(m_enemies, userIds.begin(), &EnemyInfo::m_userId);
    request([this, userIds](const LeaderboardLink& client, RankingCall& call) {
        for (int index = 0; index < enemyCount; ++index) {
            EnemyInfo& enemy = m_enemies[index];
            // Queued ahead of this opponent's units, so the old fight is cleared before the new
            // deck goes in. The captured reference is to the array element, not to a variable of
            // the loop, so it stays valid after the loop ends.
            call.changes.push_back([&enemy] {
                enemy.m_won = enemy.m_fought = false;
                enemy.resetFight();
            });
            // One failed fetch ends the whole request, and the opponents after it are not asked
            // for.
            if (!fetchDeck(client, call, userIds[index], into(enemy.m_deck)))
                return false;
        }
        return true;
    });
}

void HeroBattleInfo::netGetRankingInfo() {
    // The board is captured here, since another doNet call may overwrite the pending field before
    // the work runs.
    request([board = neighbour::leaderboard().m_pendingBoard](const LeaderboardLink& client, RankingCall& call) {
        return client.getRankingToast(call, board, call.playerId, placesAbove, placesBelow);
    });
}

void HeroBattleInfo::netGetBattleTopRankingInfo() {
    fetchTopList(board::heroBattle, topListSize, m_rankingList);
}

void HeroBattleInfo::netGetNextEnemysInfo() {
    const auto draw = [](const LeaderboardLink& client, RankingCall& call) {
        return client.getNextEnemysToast(call, board::heroBattle, call.playerId, opponentRange, opponentRange);
    };
    // The decks need a second request after the draw, because netGetAllEenmyDeckInfo copies the
    // user ids from m_enemies when it starts.
    request(draw, [this] { doNetGetAllEenmyDeckInfo(); });
}

void HeroBattleInfo::netGetMyBattleRankingInfo() {
    fetchOwnEntry(board::heroBattle, m_myRanking);
}

void HeroBattleInfo::netGetMyDeckInfo() {
    request([this](const LeaderboardLink& client, RankingCall& call) {
        // The skill text is ignored: restoreOwnSlot takes the unit and grade from the code and
        // looks the unit up among the player's own.
        return fetchDeck(client, call, call.playerId,
                         [this](int slot, std::uint64_t code, std::string_view) { restoreOwnSlot(slot, code); });
    });
}

void HeroBattleInfo::netGetPlayerDeckInfo() {
    request(
        [this, userId = neighbour::leaderboard().m_pendingUserId](const LeaderboardLink& client, RankingCall& call) {
            // The units go to m_rankerDeck, apart from the opponents' decks, so looking at a
            // ranked player does not disturb a drawn opponent.
            return fetchDeck(client, call, userId, into(m_rankerDeck));
        });
}
