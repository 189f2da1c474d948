/*
 * Drives the leaderboard client over real HTTP against a canned local service and checks what it
 * sends, how it reads the replies and what then changes in the player data. Requests run on
 * workers, but their outcomes take effect on the test's own thread, when waitUntil delivers
 * answers. Until that delivery a test can still change settings, stats or callbacks, and several
 * tests rely on it. The battle objects start chains of requests, and the client stays busy until a
 * chain ends, which is what finishChain waits for.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/services/ToastRanking.h"
#include "Game/services/leaderboard/Http.h"
#include "runtime/Json.h"
#include "tests/support/CannedService.h"
#include "tests/support/Paths.h"
#include "tests/support/RecordingLinks.h"
#include "tests/support/TestGraphics.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <json/value.h>

#include <fstream>
#include <future>

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using Request = test::CannedService::Request;

// A header alone is enough for a submission or a deletion. A fetch also needs its entries, so the
// same text counts as a bad reply there.
const std::string accepted = R"({"header": {"isSuccessful": true, "resultMessage": "OK"}})";

// The score is pasted in as raw JSON, so a test can send 45030.0, 1e30 or a quoted word. The extra
// text stands inside quotes and must already be escaped for JSON.
std::string entry(std::string_view userId, std::string_view score, int rank = 1, std::string_view extra = "Name") {
    return fmt::format(R"({{"resultCode": 0, "userId": "{}", "score": {}, "rank": {}, "extra": "{}"}})", userId, score,
                       rank, extra);
}

std::string userReply(std::string_view info, bool successful = true) {
    return fmt::format(R"({{"header": {{"isSuccessful": {}}}, "userInfo": {}}})", successful, info);
}

std::string rangeReply(const std::vector<std::string>& infos) {
    return fmt::format(R"({{"header": {{"isSuccessful": true}}, "userInfosByRange": {{"userInfos": [{}]}}}})",
                       fmt::join(infos, ","));
}

// A service that has every player, each with unit 1020 at level 5 in every slot.
std::string healthyAnswer(const Request& request) {
    // The order of these checks matters: the broader "users?userId=" also matches the player's own
    // request, so that one is looked for first. What is left, the top list and the neighbours,
    // begins with "users?transactionId=" and gets the list of four.
    if (request.line.starts_with("POST"))
        return accepted;
    if (request.line.find("users?userId=player-1") != std::string::npos)
        return userReply(entry("player-1", "123403", 2));
    // 328 is 5 * 64 + 8, which is read as unit 1020 at level 5. The leading 03 becomes level 3 of
    // its first skill.
    if (request.line.find("users?userId=") != std::string::npos)
        return userReply(entry("other", "328", 1, "03010101"));
    return rangeReply({entry("a", "130005", 1, "Ann"), entry("player-1", "123403", 2), entry("b/../c d", "110002", 3),
                       entry("d", "100000", 4)});
}

// A new player, signed in, whose client talks to a canned service through real workers.
class LeaderboardThreads : public testing::Test, public test::TestGraphics {
protected:
    LeaderboardThreads() : TestGraphics(test::Content::RealPack) {
        g->loadStrData();
        tables().loadExcelData();
        user.init();
        // The player data lives as long as the process, and a test before may have blocked someone.
        user.setBlockList("{}");
        // The slash at the end must not be doubled in the paths, or the request lines would read
        // "POST /24/" where the tests expect "POST 24/".
        settings.setString(ToastRanking::endpointSetting, service.endpoint() + "/");
        settings.setString(ToastRanking::appKeySetting, "KEY");
        service.answer(healthyAnswer);
    }

    // Checks the condition before each delivery, so nothing more is delivered once it holds. There
    // is no time limit: a condition that never comes true hangs the test.
    void waitUntil(const std::function<bool()>& done) {
        for (; !done(); std::this_thread::yield())
            deliverAnswers();
    }
    // Relies on the client staying busy between the links of a chain. A gap there would end the
    // wait too early.
    void finishChain() {
        waitUntil([&] { return !client.m_busy; });
    }

    // One request of the client, with its changes made.
    bool ask(const std::function<bool(RankingCall&)>& request) {
        // Both callbacks refer to this stack frame, so the function may not return before the
        // outcome is in. Any outcome other than Succeeded comes back as false.
        std::optional<RankingOutcome> outcome;
        startRankingJob([&](const LeaderboardLink&, RankingCall& call) { return request(call); },
                        [&](RankingOutcome result) { outcome = result; });
        waitUntil([&] { return outcome.has_value(); });
        return outcome == RankingOutcome::Succeeded;
    }
    // Fills own and, for some boards, the player's stats as well.
    bool askOwnEntry(std::string_view board) {
        return ask(
            [&](RankingCall& call) { return client.getOnePlayerRankingToast(call, board, "player-1", own, -1); });
    }

    // Without what they all begin with.
    std::vector<std::string> requestLines() {
        // The base is cut out of the middle, so "POST /leaderboard/.../factors/24/users" becomes
        // "POST 24/users". A line without the base makes erase throw, because find then returns
        // npos. The requests are taken from the service, so the next call sees only later ones.
        constexpr std::string_view base = "/leaderboard/v2.0/appkeys/KEY/factors/";
        std::vector<std::string> lines;
        for (Request& request : service.takeRequests()) {
            EXPECT_THAT(request.headers, HasSubstr("Content-Type: application/json\r\n"));
            lines.push_back(request.line.erase(request.line.find(base), base.size()));
        }
        return lines;
    }

    // An ASSERT cannot be used in a function that returns a value. An unreadable body therefore
    // marks the test as failed and the test goes on.
    static Json::Value bodyOf(const Request& request) {
        Json::Value body;
        EXPECT_TRUE(rt::parseJsonObject(request.body, body));
        return body;
    }

    test::CannedService service;
    test::RecordingOnline online;
    test::RecordingLobby lobby;
    // These references are bound before the constructor body calls user.init(), so they rely on
    // init keeping the same battle objects.
    ToastRanking& client = *ToastRanking::Instance();
    UserDataManagerBase& user = userData();
    NormalBattleInfo& normal = *user.m_normalBattle;
    HeroBattleInfo& heroes = *user.m_heroBattle;
    WorldBossBattleInfo& boss = *user.m_worldBoss;
    BattleRankingInfo own;
};

TEST(Leaderboard, NamesAreCutBetweenCharacters) {
    // Fifteen ASCII bytes keep 14 and gain two dots. Five Korean characters of three bytes, also
    // 15, all stay and gain one dot, so both end at 16 bytes. With an "a" in front the fifth
    // character would end at byte 16, so it goes, and 13 + 2 makes 15. The last name ends in an
    // encoded surrogate, which is dropped whole.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"fourteen bytes", "fourteen bytes"},
        {"fifteen bytes!?", "fifteen bytes!.."},
        {"가나다라마", "가나다라마."},
        {"a가나다라마", "a가나다라.."},
        {"thirteen byte\xed\xa0\x80", "thirteen byte.."},
    };
    for (const auto& [name, cut] : cases)
        EXPECT_EQ(ToastRanking::getStringMaxSizeCut(name), cut);
    // In turn: a continuation byte alone, a lead byte with nothing after it, a lead byte before a
    // plain character, an encoded surrogate and a five-byte form.
    for (const char* broken : {"\x80", "\xc3", "\xc3(", "\xed\xa0\x80", "\xf8\x80\x80\x80\x80"})
        EXPECT_FALSE(utf8_check_is_valid(broken));
}

TEST(Leaderboard, BoardsAndCountriesHaveTheServicesNumbers) {
    // The second argument is the world, and one board has different numbers in different worlds. A
    // name that is no board gives an empty number, not an error.
    EXPECT_EQ(getToastFactor("HERO_BATTLE_RANKING", 1), "9");
    EXPECT_EQ(getToastFactor("HERO_BATTLE_RANKING", 5), "17");
    EXPECT_EQ(getToastFactor("top_power", 0), "");
    EXPECT_EQ(getLeaderBoardName("7"), "HERO_BATTLE_DECK1");
    // Codes are case-sensitive, and unknown or empty ones get 32. That is not the end of the list,
    // since TW has 33.
    for (const auto& [code, index] : {std::pair{"KR", 0}, {"FI", 31}, {"TW", 33}, {"kr", 32}, {"", 32}})
        EXPECT_EQ(ToastRanking::countryIndexOf(code), index) << code;
    // 123,456 * 1000 + 3 * 10 gives 123,456,030. A larger score is capped at 99,999,999,999,999
    // before the country is added, so the country's digits survive the cap.
    EXPECT_EQ(board::countScore(123'456, 3), 123'456'030u);
    EXPECT_EQ(board::countScore(VXInteger("1000000000000000000000000"), 3), 99'999'999'999'999'030u);
}

TEST_F(LeaderboardThreads, SubmissionIsFollowedByTheOwnEntryAndTheTopListAndThenCompletes) {
    int completions = 0;
    normal.doNetSendScore(board::stage, 45'030);
    // Setting this after the start is early enough, because answers are delivered only in the wait
    // below.
    normal.m_completion = [&] { ++completions; };
    waitUntil([&] {
        EXPECT_TRUE(client.m_busy || normal.m_allDone) << "never idle in mid-chain";
        return normal.m_allDone;
    });
    EXPECT_THAT(requestLines(), ElementsAre("POST 24/users/player-1/score-with-extra",
                                            "GET 24/users?userId=player-1&transactionId=1&isPast=false",
                                            "GET 24/users?transactionId=1&isPast=false&start=1&size=50"));
    EXPECT_EQ(normal.m_myRanking.m_rank, 2);
    EXPECT_THAT(normal.m_rankingList, SizeIs(4));
    // Drawn twice to show that the completion is reported once and not on each frame.
    normal.drawLoading();
    normal.drawLoading();
    EXPECT_EQ(completions, 1);
}

TEST_F(LeaderboardThreads, BodiesCarryPlainScoresAndOnlyNamesAreShortened) {
    constexpr std::string_view extra = "twenty., \"bytes\" long";
    // The text has 21 bytes. Sent raw it arrives whole, otherwise 14 bytes and two dots are left.
    // The quote inside it also shows that the body is escaped, since bodyOf could not parse it
    // otherwise.
    for (const bool raw : {true, false}) {
        ASSERT_TRUE(ask([&](RankingCall& call) {
            return client.submitScoreToast(call, board::power, 100'000'000'000'000'001, "id", extra, raw);
        }));
        const Request request = service.takeRequests().at(0);
        // The score loses its last digit but is written out in full, without an exponent.
        EXPECT_THAT(request.body, HasSubstr(R"("score" : 100000000000000000,)"));
        EXPECT_EQ(bodyOf(request)["transactionId"], 1);
        EXPECT_EQ(bodyOf(request)["extra"].asString(), raw ? extra : "twenty., \"byte..");
    }
    service.answerAlways(accepted);
    // A board without a number leaves its place in the path empty, hence "/users" right after the
    // method. The "&" in the id must be escaped, or it would start another query parameter.
    EXPECT_TRUE(ask([&](RankingCall& call) { return client.deleteScoreToast(call, "NO_BOARD", "a&b"); }));
    EXPECT_THAT(requestLines(), ElementsAre("DELETE /users?userId=a%26b&transactionId=1&isPast=false"));
}

TEST_F(LeaderboardThreads, ChangesCarryThePlayersOwnSecret) {
    normal.doNetSendScore(board::stage, 45'030);
    finishChain();
    ASSERT_TRUE(ask([&](RankingCall& call) { return client.deleteScoreToast(call, board::stage, "player-1"); }));
    const std::string secret = ToastRanking::playerSecret();
    EXPECT_TRUE(ToastRanking::isPlayerSecret(secret)) << secret;
    EXPECT_EQ(client.service().secret, secret);
    const std::vector<Request> requests = service.takeRequests();
    // The chain makes a POST and two GETs, and the deletion is the fourth. The POST and the DELETE
    // carry the secret, the GETs must not.
    ASSERT_THAT(requests, SizeIs(4));
    for (const Request& request : requests) {
        const bool changes = !request.line.starts_with("GET");
        EXPECT_EQ(request.headers.find(fmt::format("X-Player-Secret: {}\r\n", secret)) != std::string::npos, changes)
            << request.line;
    }
}

TEST_F(LeaderboardThreads, AReplyWithAnotherStatusThan2xxFails) {
    // The body is one that both calls would accept, so the status alone makes them fail.
    const std::string body = rangeReply({entry("a", "130005")});
    for (const std::string_view status : {"500 Internal Server Error", "403 Forbidden", "302 Found"}) {
        service.answerAlways(
            fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body));
        std::string error;
        EXPECT_FALSE(ask([&](RankingCall& call) {
            return client.submitScoreToast(call, board::stage, 1, "player-1", "Pat", false);
        })) << status;
        EXPECT_FALSE(ask([&](RankingCall& call) {
            const bool taken = client.getRankingToast(call, board::stage, "player-1", 1, 1);
            // The call belongs to the job, so its error is copied out before the job ends.
            error = call.error;
            return taken;
        })) << status;
        EXPECT_THAT(error, HasSubstr(fmt::format("({})", status.substr(0, 3))));
    }
}

TEST(Leaderboard, OnlyWebSchemesAreSpoken) {
    const test::TempDir folder;
    const std::string reply = (folder.path() / "reply").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. As it exists and holds a good reply, a failure on the file URL can only come from
    // the scheme.
    std::ofstream(reply) << accepted;
    for (const std::string& url :
         {"file://" + reply, std::string("dict://127.0.0.1:1/"), std::string("ftp://127.0.0.1:1/"),
          std::string("gopher://127.0.0.1:1/"), std::string("smb://127.0.0.1:1/x")}) {
        const http::Reply read = http::perform({.url = url});
        EXPECT_THAT(read.failure, HasSubstr("Unsupported protocol")) << url;
        EXPECT_THAT(read.body, IsEmpty()) << url;
    }
}

TEST_F(LeaderboardThreads, EachBoardUnpacksItsScoreItsOwnWay) {
    struct Case {
        std::string_view board;
        std::string_view sent;
        std::uint64_t score;
        int country;
        std::int64_t value;
    };
    // For the first case, 45030 / 1000 is 45 and the remaining 30 / 10 is country 3. The hero and
    // power boards keep the country in the last two digits, so 123433 is 1234 and 33. On the boss
    // board 5,000,000,000,070 gives a value of 5,000,000,000, while m_score holds ten times that.
    // Negative scores become 0, and the top is 7000 for stages, fourteen nines for kills and the
    // largest int for hero points.
    const Case cases[] = {
        {board::stage, "45030.0", 45, 3, 45},
        {board::kills, "-7", 0, 0, 0},
        {board::worldBoss, "5.00000000007e12", 50'000'000'000, 7, 5'000'000'000},
        {board::stage, "18446744073709551615", 7000, 61, 7000},
        {board::kills, "18446744073709551615", 99'999'999'999'999, 61, 99'999'999'999'999},
        {board::heroBattle, "18446744073709551615", 2'147'483'647, 15, 0},
        {board::heroBattle, "123433", 1234, 33, 0},
        {board::power, "1e30", UINT64_MAX, 15, 0},
    };
    for (const Case& expected : cases) {
        service.answerAlways(userReply(entry("player-1", expected.sent)));
        ASSERT_TRUE(askOwnEntry(expected.board));
        EXPECT_EQ(own.m_score, expected.score) << expected.board;
        EXPECT_EQ(own.m_country, expected.country) << expected.board;
        EXPECT_EQ(own.m_value, expected.value) << expected.board;
    }
    // The stats follow the latest reply for their board, so the hero points are those of 123433
    // and not of the capped reply before it.
    EXPECT_EQ(user.get(UserStat::BestWorldBossDamage), 5'000'000'000);
    EXPECT_EQ(user.get(UserStat::HeroBattlePoints), 1234);
}

// Before, they came to the screen as they were sent.
TEST_F(LeaderboardThreads, NamesFromTheServiceAreShownAsTheGameWouldHaveWrittenThem) {
    const std::string longerThanAnyTheGameSends(500, 'n');
    const std::pair<std::string_view, std::string_view> names[] = {
        {"<cFF0000>Admin", "＜cFF0000＞Admin"},
        {"<c", "＜c"},
        {"a\\u200bb\\u00adc\\ufeffd\\u2060", "abcd"},
        {"A\\u2028B\\u2029C", "ABC"},
        {"\\u200b\\u2060\\u0007", "?"},
        {"a\\ud800b\\udc00c", "a\xef\xbf\xbd"
                              "b\xef\xbf\xbd"
                              "c"},
        {"", ""},
        {longerThanAnyTheGameSends, "nnnnnnnnnnnnnn.."},
        {"Ann\\u0007a\\n", "Anna"},
        {"\\u202eevil\\u202c\\u2066x\\u2069\\u200f", "evilx"},
        {"a\xff\xc3", "a\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xe2\x82", "\xef\xbf\xbd"},
        {"a very long name from elsewhere", "a very long na.."},
        {"\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80",
         "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80."},
    };
    std::vector<std::string> entries;
    // The ids differ from one another and from the player's. The places are compared one by one
    // below, so the list must keep the order of the reply.
    for (const auto& [sent, shown] : names)
        entries.push_back(entry(fmt::format("u{}", entries.size()), "100000", 1, sent));
    const std::string reply = rangeReply(entries);
    service.answerAlways(reply);
    ASSERT_TRUE(ask([&](RankingCall& call) {
        return client.getTopPlayersScoresToast(call, board::heroBattle, 30, normal.m_rankingList);
    }));
    ASSERT_THAT(normal.m_rankingList, SizeIs(std::size(names)));
    for (std::size_t place = 0; place < std::size(names); ++place)
        EXPECT_EQ(normal.m_rankingList[place].m_extra, names[place].second) << names[place].first;
}

TEST_F(LeaderboardThreads, PlayerWithoutAnEntryStartsAfresh) {
    user.set(UserStat::HeroBattlePoints, 1500);
    user.set(UserStat::HeroBattleWins, 9);
    // The header reports success and the entry has no score. This counts as a successful answer:
    // the rating goes to its starting 1000, the wins to 0, and the name is the player's own.
    service.answerAlways(userReply(R"({"resultCode": 462850, "userId": "player-1"})"));
    ASSERT_TRUE(askOwnEntry(board::heroBattle));
    EXPECT_EQ(own.m_score, 1000u);
    EXPECT_EQ(own.m_extra, "Pat");
    EXPECT_EQ(user.get(UserStat::HeroBattlePoints), 1000);
    EXPECT_EQ(user.get(UserStat::HeroBattleWins), 0);
}

TEST_F(LeaderboardThreads, BadRepliesShowAnErrorAndCostNoRating) {
    // The bad replies include no reply at all, nesting 5000 deep, a header of the wrong type, a
    // missing entry, a refused request, a score that is text and a rank beyond an int.
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "curl_easy_perform() failed: Server returned nothing (no headers, no data)"},
        {"<html>", "parser failed"},
        {std::string(5000, '['), "parser failed"},
        {R"({"header": [], "userInfo": 7})", "parser failed"},
        {accepted, "parser failed"},
        {userReply(entry("player-1", "0"), false), "parser failed"},
        {userReply(entry("player-1", R"("many")")), "parser failed"},
        {userReply(R"({"score": 1, "rank": 1e20})"), "parser failed"},
    };
    // 1500 differs from the 1000 of a new player, so a bad reply mistaken for a missing entry
    // would show up here.
    user.set(UserStat::HeroBattlePoints, 1500);
    for (const auto& [reply, error] : cases) {
        bool completed = false;
        bool failed = false;
        service.answerAlways(reply);
        // The callbacks of the round before refer to variables that no longer exist, so they are
        // cleared before anything new starts.
        heroes.resetActions();
        heroes.m_completion = [&] { completed = true; };
        heroes.m_onFailure = [&] { failed = true; };
        heroes.doNetGetMyBattleRankingInfo();
        finishChain();
        heroes.drawLoading();
        EXPECT_TRUE(failed && !completed);
        // Emptying the calls here lets each round see its own message alone.
        EXPECT_THAT(std::exchange(lobby.calls, {}), ElementsAre("Network Message !! / " + std::string(error)));
        EXPECT_EQ(user.get(UserStat::HeroBattlePoints), 1500);
    }
}

TEST_F(LeaderboardThreads, FailedSubmissionLeavesItsFollowUpsQueued) {
    // The chain ends at the failed POST, so each round sends one request and its two fetches stay
    // behind.
    for (const auto& [reply, error] : {std::pair{"", "Network Error!!"}, {"{}", "parser failed!!"}}) {
        service.answerAlways(reply);
        normal.doNetSendScore(board::kills, 10);
        finishChain();
        EXPECT_EQ(client.m_lastError, error);
        EXPECT_THAT(requestLines(), SizeIs(1));
    }
    service.answer(healthyAnswer);
    // This one fetch takes along what was left. Had both failed rounds piled up their follow-ups,
    // there would be at least five requests and not three.
    normal.doNetGetMyRanking();
    finishChain();
    EXPECT_THAT(requestLines(), SizeIs(3));
}

TEST_F(LeaderboardThreads, AResultThatWasNotAcceptedIsSentBeforeItsEntryIsFetched) {
    const auto linesOf = [&](const std::function<void()>& start) {
        start();
        finishChain();
        return requestLines();
    };
    const auto fetchPoints = [&] { heroes.doNetGetMyBattleRankingInfo(); };
    const auto fetchDamage = [&] { boss.doNetGetMyRanking(); };
    user.set(UserStat::HeroBattlePoints, 1500);
    user.set(UserStat::BestWorldBossDamage, 777);
    // Submissions get no answer while fetches work, so a fetch that skipped the pending result
    // would succeed and overwrite the player's better value.
    service.answer(
        [](const Request& request) { return request.line.starts_with("POST") ? "" : healthyAnswer(request); });
    linesOf([&] { heroes.doNetSendBattleRankingInfo(board::heroBattle); });
    linesOf([&] { boss.doNetSendScore(); });
    // The pending result goes first and fails again, so no GET follows and both stats keep their
    // values.
    EXPECT_THAT(linesOf(fetchPoints), ElementsAre(HasSubstr("POST 17/")));
    EXPECT_THAT(linesOf(fetchDamage), ElementsAre(HasSubstr("POST 2/")));
    EXPECT_EQ(user.get(UserStat::HeroBattlePoints), 1500);
    EXPECT_EQ(user.get(UserStat::BestWorldBossDamage), 777);

    // The pending points belong to the board of world 0. A fetch in world 1 asks for that world's
    // board and sends nothing.
    service.answer(healthyAnswer);
    settings.setInt(option::world, 1);
    EXPECT_THAT(linesOf(fetchPoints), ElementsAre(HasSubstr("GET 9/")));
    settings.setInt(option::world, 0);
    fetchPoints();
    finishChain();
    // Back in world 0 the POST with the 1500 points comes first and the GET second. Once it is
    // accepted, the next fetch is a GET alone.
    const auto requests = service.takeRequests();
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_EQ(bodyOf(requests[0])["score"].asInt() / board::countryRange, 1500);
    EXPECT_THAT(linesOf(fetchPoints), ElementsAre(HasSubstr("GET 17/")));
    EXPECT_THAT(linesOf(fetchDamage), ElementsAre(HasSubstr("POST 2/"), HasSubstr("GET 2/"), HasSubstr("GET 2/")));
}

TEST_F(LeaderboardThreads, TopListSkipsBlockedPlayersAndIsKeptForTenMinutes) {
    user.setBlockList(R"({"BLOCK": ["b/../c d"]})");
    EXPECT_TRUE(boss.canReciveRanking());
    boss.doNetGetMyRanking();
    finishChain();
    EXPECT_THAT(requestLines(), ElementsAre(HasSubstr("GET 2/users?userId="), EndsWith("&start=1&size=30")));
    // Three of the four remain, and they are ranked anew: "d" was sent with rank 4 and is shown as
    // third.
    ASSERT_THAT(boss.m_bossList, SizeIs(3));
    EXPECT_EQ(boss.m_bossList[2].m_userId, "d");
    EXPECT_EQ(boss.m_bossList[2].m_rank, 3);
    // After exactly 600 seconds the list still counts as fresh, and one second later it may be
    // fetched again.
    clock.advance(std::chrono::seconds(600));
    EXPECT_FALSE(boss.canReciveRanking());
    clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(boss.canReciveRanking());
}

TEST_F(LeaderboardThreads, OpponentsAreDrawnFromTheNeighboursAndTheirDecksFetched) {
    // Set to see that newly drawn opponents start as not yet fought.
    heroes.m_enemies[0].m_fought = true;
    heroes.doNetGetNextEnemysInfo();
    finishChain();
    EXPECT_TRUE(heroes.m_allDone);
    const auto lines = requestLines();
    ASSERT_THAT(lines, SizeIs(10));
    EXPECT_EQ(lines[0], "GET 17/users?transactionId=1&isPast=false&userId=player-1&prevSize=10&nextSize=10");
    EXPECT_EQ(lines[6], "GET 20/users?userId=b%2F..%2Fc%20d&transactionId=1&isPast=false");
    const EnemyInfo& best = heroes.m_enemies[0];
    EXPECT_EQ(std::tie(best.m_name, best.m_points, best.m_country, best.m_fought), std::tuple("Ann", 1300, 5, false));
    EXPECT_EQ(best.m_deck[2].id(), 1020);
    EXPECT_EQ(best.m_deck[2].level(), 5);
    EXPECT_EQ(best.m_deck[2].m_skill[0].level(), 3);

    // Two neighbours besides the player are too few. A message is shown and the opponents from
    // before stay in place.
    service.answerAlways(rangeReply({entry("x", "1"), entry("player-1", "1"), entry("y", "1")}));
    heroes.doNetGetNextEnemysInfo();
    finishChain();
    EXPECT_THAT(lobby.calls, SizeIs(1));
    EXPECT_EQ(best.m_name, "Ann");
}

TEST_F(LeaderboardThreads, DeckIsUploadedAsItWasAtTheStartWithoutItsEmptySlots) {
    // Slots 0 and 2 are filled and slot 1 stays empty, so two uploads are expected.
    for (const auto& [slot, id] : {std::pair{0, 1020}, {2, 1026}}) {
        PlayerInfo& unit = *user.findUnit(id);
        unit.addCopy();
        unit.set(UnitStat::Level, 5);
        heroes.m_slotIndex[slot] = unit.m_listIndex;
    }
    heroes.setSlot();
    heroes.doNetSendDeckInfo();
    // Raised while the upload is still under way. The second request must carry level 5, which
    // makes 5 * 64 + 14 for unit 1026.
    user.findUnit(1026)->set(UnitStat::Level, 6);
    finishChain();
    const auto requests = service.takeRequests();
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_THAT(requests[1].line, EndsWith("/20/users/player-1/score-with-extra"));
    EXPECT_EQ(bodyOf(requests[1])["score"], 5 * 64 + 14);
    EXPECT_THAT(bodyOf(requests[1])["extra"].asString(), SizeIs(8));
}

TEST_F(LeaderboardThreads, ResultsOfBattlesAreSubmittedBesideAChainInFlight) {
    user.set(UserStat::BestWorldBossDamage, 123'456);
    normal.doNetSendScore(board::kills, 10);
    normal.sendScoreAside(board::stage, 45'030);
    boss.doNetSendScore();
    std::map<std::string, std::uint64_t> scores;
    // The requests are collected inside the condition because all three submissions overlap and
    // their order is not fixed.
    waitUntil([&] {
        for (const Request& request : service.takeRequests()) {
            // Takes two characters after "factors/", so a board with a one-digit number is stored
            // with its slash, as "2/".
            if (request.line.starts_with("POST"))
                scores[request.line.substr(request.line.find("factors/") + 8, 2)] = bodyOf(request)["score"].asUInt64();
        }
        return normal.m_allDone && scores.size() == 3;
    });
    EXPECT_THAT(normal.m_rankingList, SizeIs(4));
    EXPECT_EQ(scores["27"], 10u);
    EXPECT_EQ(scores["24"], 45'030u);
    EXPECT_EQ(scores["2/"] / 1000, 123'456u);
}

TEST_F(LeaderboardThreads, ReplyForAWorldThatWasLeftIsDropped) {
    heroes.doNetGetMyBattleRankingInfo();
    // The answer cannot have been delivered yet, as that happens in finishChain. The reply would
    // set 1234 points, so 1000 shows that it was dropped, and without a message.
    settings.setInt(option::world, 1);
    finishChain();
    EXPECT_EQ(user.get(UserStat::HeroBattlePoints), 1000);
    EXPECT_THAT(lobby.calls, IsEmpty());
}

TEST_F(LeaderboardThreads, QuittingWhileTheServiceStallsExitsCleanly) {
    // Worker threads are running, and a plain fork would copy just the calling thread. This style
    // starts the test program afresh for the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto quitInMidRequest = [&] {
        std::promise<void> asked;
        std::promise<std::string> never;
        // The service reports that the request has arrived and then blocks on a promise nobody
        // fulfils. Waiting for that report makes sure the exit comes in mid-request. std::exit
        // does not unwind this frame, so the promises stay alive for the service thread.
        service.answer([&](const Request&) {
            asked.set_value();
            return never.get_future().get();
        });
        heroes.doNetGetMyBattleRankingInfo();
        asked.get_future().wait();
        std::exit(0);
    };
    EXPECT_EXIT(quitInMidRequest(), testing::ExitedWithCode(0), "");
}

TEST_F(LeaderboardThreads, WorldMapFetchesTheRankOfEachOpenWorld) {
    WorldInfo& worlds = *user.m_worlds;
    // Opened by hand, this zone is the second one asked for. The closed ones cause no request.
    worlds.m_zones[2].open = true;
    worlds.doGetRanking();
    waitUntil([&] { return worlds.m_zones[2].ranking.m_rank == 2; });
    EXPECT_THAT(requestLines(), ElementsAre(HasSubstr("GET 24/"), HasSubstr("GET 26/")));
}

} // namespace
