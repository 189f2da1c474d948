/*
 * Talks to the leaderboard server: builds the URLs, sends changes and queries through http, and
 * reads the replies with wire. Each public call works on a RankingCall, which brings the service,
 * the world and the seed in, and takes the error and the fetched values out. Results meant for the
 * game's own data are not written directly but queued in call.changes, to be run afterwards on the
 * frame thread. The queue can hold something even when a call returns false, so it has to be run
 * then too.
 */
#include "Game/services/ToastRanking.h"

#include "Game/data/Texts.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/services/leaderboard/Http.h"
#include "Game/services/leaderboard/Results.h"
#include "content/strings/duels.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace {

constexpr std::string_view changeRefused = "parser failed!!";
constexpr std::string_view queryRefused = "parser failed";

// Returns false so that a caller can record the error and leave in one statement.
bool fail(RankingCall& call, std::string_view error) {
    call.error = error;
    return false;
}

// The default factor stands for "look it up from the board and the world"; any other value goes
// into the path as given. The hero battle board in world 1 has factor 9, so its path ends in
// "/factors/9/users".
std::string usersUrl(const RankingCall& call, std::string_view board, int factor = LeaderboardLink::boardFactor) {
    return fmt::format(
        "{}/leaderboard/v2.0/appkeys/{}/factors/{}/users", call.service.endpoint, http::escape(call.service.appKey),
        factor == LeaderboardLink::boardFactor ? getToastFactor(board, call.world) : std::to_string(factor));
}

std::string oneUserQuery(std::string_view userId) {
    return fmt::format("?userId={}&transactionId={}&isPast=false", http::escape(userId), wire::transactionId);
}

std::string rangeQuery(std::string_view userId, int before, int after) {
    return fmt::format("?transactionId={}&isPast=false&userId={}&prevSize={}&nextSize={}", wire::transactionId,
                       http::escape(userId), before, after);
}

std::string topQuery(int count) {
    return fmt::format("?transactionId={}&isPast=false&start=1&size={}", wire::transactionId, count);
}

bool change(RankingCall& call, http::Method method, std::string url, std::string body = {}) {
    // Without an endpoint there is nothing to reach, so this counts as a network error and no
    // transfer is started.
    if (call.service.endpoint.empty())
        return fail(call, LeaderboardLink::networkError);
    const http::Reply reply =
        http::perform({method, std::move(url), std::move(body), call.service.caFile, call.service.secret});
    if (!reply.failure.empty())
        return fail(call, LeaderboardLink::networkError);
    // A 2xx status is not enough: the body must report success as well. The two error texts tell a
    // server that refused from one that was not reached.
    return wire::parseReply(reply.body).succeeded || fail(call, changeRefused);
}

// Nothing when no reply has arrived.
std::optional<wire::Reply> query(RankingCall& call, std::string url) {
    if (call.service.endpoint.empty()) {
        call.error = LeaderboardLink::networkError;
        return {};
    }
    // Unlike a change, a query is sent without the player's secret.
    const http::Reply reply = http::perform({.url = std::move(url), .caFile = call.service.caFile});
    if (reply.failure.empty())
        return wire::parseReply(reply.body);
    call.error = "curl_easy_perform() failed: " + reply.failure;
    return {};
}

// Gives rows only when the reply succeeded and holds a range. If no reply came, query has already
// set the error, and it must not be overwritten with the refusal.
std::optional<std::vector<wire::Entry>> queryRange(RankingCall& call, std::string url) {
    std::optional<wire::Reply> reply = query(call, std::move(url));
    if (reply && reply->succeeded && reply->range)
        return std::move(reply->range);
    if (reply)
        call.error = queryRefused;
    return {};
}

} // namespace

ToastRanking* ToastRanking::Instance() {
    static rt::Immortal<ToastRanking> client;
    return &*client;
}

// The HTTP layer is set up here, before the object can be used for a transfer. That makes the
// first call of Instance the one that belongs on the frame thread.
ToastRanking::ToastRanking() {
    http::initialise();
    neighbour::setLeaderboard(this);
}

LeaderboardService ToastRanking::service() {
    const rt::Settings& settings = rt::settings();
    LeaderboardService configured{settings.getString(endpointSetting), settings.getString(appKeySetting, defaultAppKey),
                                  settings.getString(caFileSetting)};
    while (configured.endpoint.ends_with('/'))
        configured.endpoint.pop_back();
    // A configured endpoint wins over the local service. With neither, the endpoint stays empty
    // and each call fails with a network error.
    LeaderboardService chosen = configured.endpoint.empty() && m_localService ? m_localService() : configured;
    // Set after the choice, so that both kinds of service carry it.
    chosen.secret = playerSecret();
    return chosen;
}

std::string ToastRanking::playerSecret() {
    rt::Settings& settings = rt::settings();
    // Made on first use, or when the stored text is not a secret, and then kept in the settings.
    // It has to stay the same between runs, because the server binds it to the player's id.
    if (!isPlayerSecret(settings.getString(secretSetting))) {
        std::random_device random;
        // Eight numbers of 32 bits, each padded to eight hex digits (255 gives 000000ff), make the
        // 64 characters that isPlayerSecret asks for.
        settings.setString(secretSetting,
                           fmt::format("{:08x}{:08x}{:08x}{:08x}{:08x}{:08x}{:08x}{:08x}", random(), random(), random(),
                                       random(), random(), random(), random(), random()));
    }
    return settings.getString(secretSetting);
}

bool ToastRanking::isPlayerSecret(std::string_view text) {
    constexpr std::size_t secretLength = 64;
    return text.size() == secretLength && std::ranges::all_of(text, [](char c) { return std::isxdigit(c) != 0; });
}

bool ToastRanking::submitScoreToast(RankingCall& call, std::string_view board, std::uint64_t score,
                                    std::string_view userId, std::string_view extra, bool raw) const {
    return change(call, http::Method::Post,
                  fmt::format("{}/{}/score-with-extra", usersUrl(call, board), http::escape(userId)),
                  wire::submissionBody(score, raw ? std::string(extra) : getStringMaxSizeCut(extra)));
}

bool ToastRanking::deleteScoreToast(RankingCall& call, std::string_view board, std::string_view userId) const {
    return change(call, http::Method::Delete, usersUrl(call, board) + oneUserQuery(userId));
}

bool ToastRanking::getPlayerDeckToast(RankingCall& call, std::string_view board, std::string_view userId) const {
    const auto reply = query(call, usersUrl(call, board) + oneUserQuery(userId));
    if (!reply)
        return false;
    // A reply can succeed and still hold no user, so both are tested before the user is read.
    if (!reply->succeeded || !reply->user)
        return fail(call, queryRefused);
    call.fetchedScore = reply->user->score;
    call.fetchedExtra = reply->user->extra;
    return true;
}

bool ToastRanking::getOnePlayerRankingToast(RankingCall& call, std::string_view board, std::string_view userId,
                                            BattleRankingInfo& entry, int factor) const {
    const auto reply = query(call, usersUrl(call, board, factor) + oneUserQuery(userId));
    if (!reply)
        return false;
    if (!reply->succeeded || !reply->user) {
        // A refusal that says the player has no entry still queues a reset of the local standing,
        // although the call fails.
        if (reply->user && !reply->user->exists)
            call.changes.push_back(std::bind_front(results::resetStanding, std::string(board)));
        return fail(call, queryRefused);
    }
    // `entry` is bound by reference and filled when the change is run, so it must outlive the
    // queue. The board name is copied, as the view may not last that long.
    call.changes.push_back(std::bind_front(results::takeOwnEntry, std::ref(entry), std::string(board), *reply->user,
                                           call.playerId, call.displayName));
    return true;
}

bool ToastRanking::getRankingToast(RankingCall& call, std::string_view board, std::string_view userId, int before,
                                   int after) const {
    return queryRange(call, usersUrl(call, board) + rangeQuery(userId, before, after)).has_value();
}

bool ToastRanking::getNextEnemysToast(RankingCall& call, std::string_view board, std::string_view userId, int before,
                                      int after) const {
    auto neighbours = queryRange(call, usersUrl(call, board) + rangeQuery(userId, before, after));
    if (!neighbours)
        return false;
    // The range is asked for around the player, who must not be drawn as an opponent. Removing the
    // row first also makes the count below one of real opponents.
    std::erase_if(*neighbours, [&](const wire::Entry& entry) { return entry.userId == userId; });
    if (std::ssize(*neighbours) < HeroBattleInfo::enemyCount) {
        // The string table belongs to the frame thread, so the text is looked up there, in the player's language.
        call.changes.push_back([] { neighbour::leaderboard().m_lastError = uiText(str::duels::fewNeighbours); });
        return false;
    }

    // They keep their order, so the first opponent is the best ranked.
    std::vector<wire::Entry> drawn;
    // The generator starts from the call's seed, so the same seed and the same neighbours give the
    // same opponents.
    std::ranges::sample(*neighbours, std::back_inserter(drawn), HeroBattleInfo::enemyCount, std::mt19937(call.seed));
    call.changes.push_back([drawn] { results::takeOpponents(drawn); });
    return true;
}

bool ToastRanking::getTopPlayersScoresToast(RankingCall& call, std::string_view board, int count,
                                            std::vector<BattleRankingInfo>& list) const {
    auto top = queryRange(call, usersUrl(call, board) + topQuery(count));
    if (!top)
        return false;
    // Holds the list to `count` rows even if the server sends more; a shorter reply keeps its
    // size.
    top->resize(std::min<std::size_t>(top->size(), count));
    // `list` is bound by reference too, and must still exist when the change is run.
    call.changes.push_back(
        std::bind_front(results::appendTopList, std::ref(list), std::string(board), std::move(*top)));
    return true;
}
