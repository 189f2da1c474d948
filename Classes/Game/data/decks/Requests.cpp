/*
 * Sends and fetches leaderboard data as chains of requests. startRequest records a type and run
 * picks the job for it; request marks the client busy and hands the job to a worker, whose outcome
 * comes back on the frame thread. Success leads to procActions, which starts the next queued
 * action or sets m_allDone, and drawLoading then runs the completion. sendScoreAside shares the
 * submission but stays outside the chain and the busy flag.
 */
#include "Game/data/GameTime.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/decks/UnsentScores.h"
#include "Game/data/links/Neighbours.h"
#include "content/art/loading/marks.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

namespace {

constexpr int topListSize = 50;
constexpr gametime::Ticks listLifetime = std::chrono::seconds(601);
constexpr std::string_view errorTitle = "Network Message !!";

} // namespace

void NormalBattleInfo::doNetSendScore(std::string_view board, std::uint64_t score) {
    LeaderboardLink& client = neighbour::leaderboard();
    client.m_pendingBoard = board;
    client.m_pendingScore = score;
    // Clears m_completion too, so a caller has to set its completion after this call. The reply
    // comes in a later frame at the earliest.
    resetActions();
    m_nextActions = {[this] { doNetGetMyRanking(); }, [this] { doNetGetRanking(); }};
    startRequest(Request::SendScore);
}

void NormalBattleInfo::doNetGetRanking() {
    startRequest(Request::GetRanking);
}

void NormalBattleInfo::doNetGetMyRanking() {
    startRequest(Request::GetMyRanking);
}

void NormalBattleInfo::sendScoreAside(std::string_view board, std::uint64_t score) {
    startRankingJob(submission(board, score), [this](RankingOutcome outcome) {
        // A stamp one day old makes isStale true, so the list can be fetched again with the new
        // score.
        if (outcome == RankingOutcome::Succeeded)
            m_lastFetch = gametime::dayAgo();
        else if (outcome == RankingOutcome::Failed)
            showErrorPopup();
    });
}

bool NormalBattleInfo::isNetBusy() {
    return neighbour::leaderboard().m_busy;
}

void NormalBattleInfo::startRequest(StateId type) {
    m_requestType = type;
    run();
}

void NormalBattleInfo::run() {
    const LeaderboardLink& client = neighbour::leaderboard();
    switch (m_requestType.as<Request>()) {
    case Request::SendScore: return sendScore(client.m_pendingBoard, client.m_pendingScore);
    case Request::GetRanking: return fetchTopList(client.m_pendingBoard, topListSize, m_rankingList);
    case Request::GetMyRanking: return fetchOwnEntry(client.m_pendingBoard, m_myRanking);
    }
    procActions();
}

RankingJob NormalBattleInfo::submission(std::string_view board, std::uint64_t score) {
    // Copies the text, since the view may refer to m_pendingBoard, which can change before the
    // worker runs.
    return [board = std::string(board), score](const LeaderboardLink& client, RankingCall& call) {
        if (!client.submitScoreToast(call, board, score, call.playerId, call.displayName, false))
            return false;
        // Queued for the frame thread, and only once the score was accepted.
        call.changes.push_back([board, score] { unsentScore::confirm(board, score); });
        return true;
    };
}

void NormalBattleInfo::sendScore(std::string_view board, std::uint64_t score) {
    request(submission(board, score), [this] {
        m_lastFetch = gametime::dayAgo();
        procActions();
    });
}

void NormalBattleInfo::fetchTopList(std::string_view board, int count, std::vector<BattleRankingInfo>& list) {
    // Emptied at once, so a failed fetch leaves a list that counts as stale. The job holds a
    // reference, so the list must outlive it.
    list.clear();
    const auto job = [board = std::string(board), count, &list](const LeaderboardLink& client, RankingCall& call) {
        return client.getTopPlayersScoresToast(call, board, count, list);
    };
    request(job, [this] {
        m_lastFetch = app::FTGetNow();
        procActions();
    });
}

void NormalBattleInfo::fetchOwnEntry(std::string_view board, BattleRankingInfo& entry) {
    // Looked up before the job goes to its thread. A leftover score is sent first, so that the
    // entry fetched after it can reflect it.
    const std::optional<std::uint64_t> unsent = unsentScore::find(board);
    request([board = std::string(board), unsent, &entry](const LeaderboardLink& client, RankingCall& call) {
        if (unsent && !submission(board, *unsent)(client, call))
            return false;
        return client.getOnePlayerRankingToast(call, board, call.playerId, entry, LeaderboardLink::boardFactor);
    });
}

void NormalBattleInfo::request(RankingJob job) {
    request(std::move(job), [this] { procActions(); });
}

// No screen runs between the end of one link and the start of the next, so none sees the busy flag off in mid-chain.
void NormalBattleInfo::request(RankingJob job, Callback onSuccess) {
    neighbour::leaderboard().m_busy = true;
    startRankingJob(std::move(job), [this, onSuccess = std::move(onSuccess)](RankingOutcome outcome) {
        // Cleared before the outcome is handled, because onSuccess may start the next request and
        // set it again.
        neighbour::leaderboard().m_busy = false;
        switch (outcome) {
        case RankingOutcome::Succeeded: return onSuccess();
        // No popup and no completion: the chain belonged to the world the player has left.
        case RankingOutcome::Outdated: return resetActions();
        case RankingOutcome::Failed:
            showErrorPopup();
            if (const Callback onFailure = std::exchange(m_onFailure, {}))
                onFailure();
        }
    });
}

void NormalBattleInfo::procActions() {
    const auto next = std::ranges::find_if(m_nextActions, [](const Callback& action) { return action != nullptr; });
    // The slot is emptied before its action runs, since the action can lead back here. Empty slots
    // are skipped: A, none, B runs A, then B.
    if (next != m_nextActions.end())
        std::exchange(*next, {})();
    else
        m_allDone = true;
}

void NormalBattleInfo::resetActions() {
    m_allDone = false;
    m_completion = {};
    m_onFailure = {};
    m_nextActions = {};
}

void NormalBattleInfo::showErrorPopup() const {
    neighbour::lobby().showTitledNotice(errorTitle, neighbour::leaderboard().m_lastError);
}

void NormalBattleInfo::drawLoading() {
    if (m_allDone && m_completion) {
        // Reset first, since the completion may queue a chain of its own.
        const Callback completion = std::move(m_completion);
        resetActions();
        completion();
    }
    // Checked after the completion, so a chain it started shows the mark in the same frame.
    if (isNetBusy()) {
        VXGraphics* g = VXGraphics::Instance();
        g->drawAniCenter(g->findAnimation(art::loading::name), art::loading::wait::row, &m_loadingTicker);
    }
}

bool NormalBattleInfo::isStale(const std::vector<BattleRankingInfo>& list) const {
    const gametime::Ticks age = gametime::since(m_lastFetch);
    // A filled list is fresh at 600 seconds and stale at 601. A negative age means the clock was
    // set back, and counts as stale too.
    return list.empty() || age >= listLifetime || age < gametime::Ticks::zero();
}
