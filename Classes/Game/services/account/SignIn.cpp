/*
 * Signs the player in through the runtime's account service and turns its answers into game state.
 * PGLogin registers itself as the account's listener, so results arrive in its callbacks and not
 * as return values. The flag m_playGamesBusy in the user data is shared by all this: requests
 * raise it through beginRequest, and the connection and score callbacks lower it. A successful
 * connection stores the player's names and asks for the achievements; the stored display name
 * later finds the player's own row in a score reply.
 */
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/services/PGLogin.h"
#include "content/strings/title.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/platform/VX.h"
#include "runtime/Immortal.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"
#include "runtime/online/LocalAccount.h"
#include "runtime/storage/Settings.h"

#include <algorithm>
#include <json/json.h>
#include <limits>

namespace {

constexpr int scoresAroundPlayer = 30;

// isObject is asked first, as jsoncpp refuses a lookup by name in an array or a plain value. A
// field that is missing or not text reads as empty, so one odd entry does not stop the rest.
std::string textField(const Json::Value& entry, const char* name) {
    return entry.isObject() && entry[name].isString() ? entry[name].asString() : "";
}

int numberField(const Json::Value& entry, const char* name) {
    constexpr double limit = std::numeric_limits<int>::max();
    const bool isNumber = entry.isObject() && entry[name].isNumeric();
    // The clamp comes before the cast, as converting a double outside the range of int is
    // undefined: 3000000000 becomes 2147483647.
    return isNumber ? static_cast<int>(std::clamp(entry[name].asDouble(), -limit, limit)) : 0;
}

// The service wraps names in invisible marks, from U+2000 to U+203F.
std::string withoutMarks(std::string name) {
    constexpr std::string_view markStart = "\xE2\x80";
    constexpr std::size_t markSize = 3;
    // A name of three bytes or fewer stays as it is, so one that is a single mark is not emptied.
    if (name.size() <= markSize)
        return name;
    for (std::size_t at = name.find(markStart); at != name.npos && at + markSize <= name.size();) {
        const bool isMark = static_cast<unsigned char>(name[at + markStart.size()]) >= 0x80;
        // After an erase the search starts again at the front, as the bytes on both sides have
        // joined and may form a new mark. With E2 80 8E 41 the first three bytes go and "A" is
        // left. When the third byte is ASCII there is no whole mark, and the search moves on by
        // one byte.
        at = isMark ? name.erase(at, markSize).find(markStart) : name.find(markStart, at + 1);
    }
    return name;
}

// False when another request is still outstanding.
bool beginRequest() {
    // The flag ends up raised either way; its former value tells whether this caller was the one
    // to raise it.
    return !std::exchange(userData().m_playGamesBusy, true);
}

// The service speaks its own language; the player is told in theirs.
void reportScoreError(std::string_view title, std::string_view error) {
    // An error ends the request too. With the flag still raised, beginRequest would refuse the
    // next score query.
    userData().m_playGamesBusy = false;
    rt::log::warning("The account service answered: {}", error);
    neighbour::lobby().showTitledNotice(title, uiText(str::title::serviceUnreachable));
}

} // namespace

PGLogin* PGLogin::Instance() {
    static rt::Immortal<PGLogin> account;
    return account.get();
}

PGLogin::PGLogin() {
    rt::localAccount().setListener(this, m_bundleName);
}

void PGLogin::init() {
    *this = PGLogin();
    // Needed again after the assignment: the constructor of the temporary has registered the
    // temporary, which is gone by now.
    rt::localAccount().setListener(this, m_bundleName);
}

void PGLogin::connect() {
    beginRequest();
    rt::localAccount().signIn();
}

void PGLogin::disconnect() {
    beginRequest();
    rt::localAccount().signOut();
}

bool PGLogin::isSignedIn() const {
    return rt::localAccount().isSignedIn();
}

// Made to be polled once a frame until it returns true, as each call takes one frame's time off
// the retry timer. Restarting the timer after an attempt keeps the attempts signInRetrySeconds
// apart.
bool PGLogin::proLogin() {
    if (isSignedIn())
        return true;
    m_signInRetryTimer -= VXGraphics::Instance()->m_frameTime;
    if (m_signInRetryTimer <= 0) {
        connect();
        m_signInRetryTimer = signInRetrySeconds;
    }
    return false;
}

void PGLogin::resumeSignIn() {
    if (requireSignIn())
        m_playerId = rt::localAccount().playerId();
}

bool PGLogin::requireSignIn() {
    if (!isSignedIn())
        connect();
    // Asked again after connect, so the result is true only if the sign-in already holds by now.
    // Otherwise the outcome comes through onConnectionStatusChanged.
    return isSignedIn();
}

void PGLogin::onConnectionStatusChanged(rt::ConnectionStatus status) {
    UserDataManager& user = userData();
    // Lowered for every status, as each of them answers the sign-in or sign-out that raised it.
    user.m_playGamesBusy = false;
    switch (status) {
    case rt::ConnectionStatus::Connected:
        m_playerId = rt::localAccount().playerId();
        m_playerName = rt::localAccount().accountField("name");
        m_displayName = rt::localAccount().accountField("display_name");
        rt::settings().setBool(signedInBeforeKey, true);
        loadAchievements();
        rt::device().setAnalyticsProperty("user id", m_displayName);
        VX::afInAppTracking("af_login");
        break;
    case rt::ConnectionStatus::Disconnected:
        // Away from the title the account keeps its login type when the connection drops.
        if (neighbour::lobby().isTitleShown())
            user.m_account.loginType = LoginType::None;
        break;
    default:
        neighbour::lobby().setNoticeTitle("Network Message !!");
        user.m_account.loginType = LoginType::None;
        break;
    }
}

void PGLogin::submitScore(std::string_view leaderboard, std::int64_t score) {
    rt::localAccount().submitScore(leaderboard, score);
}

void PGLogin::showLeaderboard(std::string_view leaderboard) {
    rt::localAccount().showLeaderboard(leaderboard);
    beginRequest();
}

void PGLogin::showAllLeaderboards() {
    rt::localAccount().showAllLeaderboards();
}

void PGLogin::getPlayerCenteredScores(std::string_view leaderboard) {
    // While another request is outstanding the call is dropped, with no queue and no notice.
    if (beginRequest())
        rt::localAccount().getPlayerCenteredScores({std::string(leaderboard)}, scoresAroundPlayer);
}

void PGLogin::getMyScore(std::string_view leaderboard) {
    if (beginRequest())
        rt::localAccount().getMyScore({std::string(leaderboard)});
}

void PGLogin::onPlayerCenteredScores(const rt::ScoreQuery&, std::string_view json) {
    userData().m_playGamesBusy = false;
    Json::Value entries;
    if (!rt::parseJsonArray(json, entries))
        return;
    // Released only after the reply has parsed, so a malformed one leaves the former ranking in
    // place.
    releaseRankingData();
    // Stays at -1 when no row carries the player's display name. If several do, the last one sets
    // both the index and the rank.
    m_myRankIndex = -1;
    for (const Json::Value& entry : entries) {
        PGRANKING& ranking = m_rankings.emplace_back();
        ranking.displayScore = textField(entry, "display_score");
        ranking.holderName = withoutMarks(textField(entry, "holder_display_name"));
        ranking.displayRank = textField(entry, "display_rank");
        ranking.rank = numberField(entry, "rank");
        if (ranking.holderName == m_displayName) {
            m_myRankIndex = static_cast<int>(m_rankings.size()) - 1;
            m_myRank = ranking.rank;
        }
    }
}

void PGLogin::onPlayerCenteredScoresError(const rt::ScoreQuery&, int /*code*/, std::string_view error) {
    reportScoreError("onPlayerCenteredScoresError", error);
}

void PGLogin::onMyScoreError(const rt::ScoreQuery&, int /*code*/, std::string_view error) {
    reportScoreError("onMyScoreError", error);
}

void PGLogin::showAchievements() {
    rt::localAccount().showAchievements();
}

void PGLogin::incrementAchievement(std::string_view name, int steps) {
    rt::localAccount().incrementAchievement(name, steps);
}

void PGLogin::setAchievement(std::string_view name, int steps) {
    rt::localAccount().setAchievementSteps(name, steps);
}

void PGLogin::loadAchievements() {
    rt::localAccount().loadAchievements(true);
}

void PGLogin::onAchievementsLoaded(bool /*reloaded*/, std::string_view json) {
    Json::Value entries;
    if (!rt::parseJsonArray(json, entries))
        return;
    auto& records = userData().m_achievements;
    for (const Json::Value& entry : entries) {
        const std::string name = textField(entry, "name");
        const auto record = std::ranges::find(records, name, &PlatformAchievement::name);
        // The list of records is fixed by the game: an entry that matches none is skipped, not
        // added. The test for an empty name keeps an entry without one from matching a record that
        // has none either.
        if (name.empty() || record == records.end())
            continue;
        record->reported = numberField(entry, "current_steps");
        record->totalSteps = numberField(entry, "total_steps");
    }
}
