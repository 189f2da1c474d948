/*
 * Checks the leaderboard server by the bytes it sends back to HTTP requests, first inside the
 * test's own process and then as the separate program that games reach over TLS. The fixture holds
 * a server that a test may replace with one of another database, key or view of the peer's
 * address. A request is built as text and carried over a new connection, and the tests compare
 * status lines and JSON as text. For the TLS tests, a database and a certificate are prepared
 * before the program starts, and its first output line gives the address. The last test runs whole
 * games against that address and then reads their results from the program's database.
 */
#include "Game/data/decks/Boards.h"
#include "Game/services/ToastRanking.h"
#include "Game/services/net/QNetObj.h"
#include "tests/support/IdlePeers.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tests/support/TestGraphics.h"
#include "tools/leaderboard/BuiltInServer.h"
#include "tools/leaderboard/Scores.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// GoogleTest makes a new fixture for each test, so entries that one test leaves in the server do
// not reach the next.
class ServerThreads : public testing::Test, public test::TestGraphics {
protected:
    ServerThreads() : TestGraphics(test::Content::RealPack) {}

    // All that the server sends back to these very bytes.
    std::string exchange(std::string_view request) const {
        QNetObj connection;
        // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a
        // function that returns a string.
        EXPECT_TRUE(connection.ConnectBlock("127.0.0.1", server->port(), false));
        connection.m_pending.assign(request.begin(), request.end());
        // One Send may take a part of the bytes, so it is repeated until none are pending. A false
        // return ends the loop too, and the reading below still follows, so an answer given before
        // the whole request was taken is not lost.
        while (!connection.m_pending.empty() && connection.Send()) {
        }
        while (connection.Recv() > 0) {
        }
        return std::string(rt::textOf(connection.m_received));
    }
    // The path starts with the application key. Headers are put directly before Content-Length, so
    // each one passed in must end with its own "\r\n"; without it the two would run together into
    // one header.
    std::string send(std::string_view method, std::string_view path, std::string_view body = {},
                     std::string_view headers = {}) const {
        return exchange(fmt::format("{} /leaderboard/v2.0/appkeys/{} HTTP/1.1\r\n{}Content-Length: {}\r\n\r\n{}",
                                    method, path, headers, body.size(), body));
    }

    // An optional, so that a test can call emplace with other options; that destroys the old
    // server before it makes the new one. SQLite keeps a ":memory:" database in no file, so it
    // ends with its server. The port is asked for at each exchange and therefore follows a
    // replacement.
    std::optional<leaderboard::Server> server{std::in_place,
                                              leaderboard::ServerOptions{.database = ":memory:", .appKey = "KEY"}};
};

// The outer brace is left open on purpose: a bare reply is this text and "}", while a reply with
// data goes on with a comma, the data and then "}".
constexpr std::string_view success = R"({"header":{"isSuccessful":true,"resultMessage":"SUCCESS"})";

TEST_F(ServerThreads, KeepsRanksAndDeletesEntries) {
    // The score lies above 9223372036854775807, the largest signed 64-bit integer, so it comes
    // back right only if it is treated as unsigned on the whole way. The quote and the dashes in
    // extra would end a string and start a comment if they were pasted into SQL.
    constexpr std::string_view best = R"({"transactionId": 1, "score": 18000000000000000000, "extra": "A'; --"})";
    EXPECT_THAT(send("POST", "KEY/factors/17/users/a%20b/score-with-extra", best),
                EndsWith(fmt::format("{}}}", success)));
    send("POST", "KEY/factors/17/users/late/score-with-extra", best);
    // The same score once more, now after "late" has it too. It must not count as a new arrival,
    // or "a b" would fall to rank 2.
    send("POST", "KEY/factors/17/users/a%20b/score-with-extra", best);

    const std::string first =
        R"({"extra":"A'; --","rank":1,"resultCode":0,"score":18000000000000000000,"userId":"a b"})";
    const std::string second =
        R"({"extra":"A'; --","rank":2,"resultCode":0,"score":18000000000000000000,"userId":"late"})";
    // In a format string "}}" stands for one brace. The four at the end thus give two: one closes
    // userInfosByRange, the other closes what success left open.
    const std::string both = fmt::format(R"({},"userInfosByRange":{{"userInfos":[{},{}]}}}})", success, first, second);
    EXPECT_THAT(send("GET", "KEY/factors/17/users?userId=late&transactionId=1&isPast=false"),
                EndsWith(fmt::format(R"({},"userInfo":{}}})", success, second)));
    EXPECT_THAT(send("GET", "KEY/factors/17/users?transactionId=1&isPast=false&start=1&size=2"), EndsWith(both));
    // "late" has rank 2, so ten places before it would reach below rank 1. The range is cut there
    // and gives the same two entries as the request above.
    EXPECT_THAT(send("GET", "KEY/factors/17/users?userId=late&prevSize=10&nextSize=0"), EndsWith(both));

    send("DELETE", "KEY/factors/17/users?userId=late&transactionId=1&isPast=false");
    // A missing entry is no failed request: the header still says success, and the resultCode
    // tells that nothing was found. The second path asks for "a b" on a board where it has no
    // score, although it is still on board 17.
    for (const std::string_view missing : {"KEY/factors/17/users?userId=late", "KEY/factors/9/users?userId=a%20b"})
        EXPECT_THAT(send("GET", missing), AllOf(HasSubstr(success), HasSubstr(R"("resultCode":462850)")));
}

std::string asOwner(std::string_view secret) {
    return fmt::format("X-Player-Secret: {}\r\n", secret);
}

std::string scoreBody(int score) {
    return fmt::format(R"({{"score": {}, "extra": "x"}})", score);
}

std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int time = 0; time < times; ++time)
        all += text;
    return all;
}

TEST_F(ServerThreads, RefusesBadRequestsAndStaysUp) {
    const std::string submit = "KEY/factors/2/users/me/score-with-extra";
    // The requests run in the order of the list against one server, before any reply is checked.
    // Board 5 must be refused, while board 9 in the test above gives a successful reply without an
    // entry. The byte FF occurs in no valid UTF-8, whether it comes raw in the JSON or as %FF in a
    // path or query.
    const std::string replies[] = {
        send("GET", "KEX/factors/2/users?userId=me"),
        send("GET", "KEY/factors/5/users?userId=me"),
        send("GET", "KEY/factors//users?userId=me"),
        send("GET", "KEY/factors/2/users"),
        send("GET", "KEY/factors/2/users?start=1&size=99999999999"),
        send("GET", "KEY/factors/2/users?userId=me&prevSize=-1&nextSize=x"),
        send("GET", "KEY/factors/2/users/" + std::string(7000, 'a')),
        send("POST", submit, "[1"),
        send("POST", submit, R"({"score": -1, "extra": ""})"),
        send("POST", submit, R"({"score": 1, "extra": 7})"),
        send("POST", submit, "{\"score\": 1, \"extra\": \"\xff\"}"),
        send("POST", "KEY/factors/2/users/" + repeated("%FF", 100) + "/score-with-extra", scoreBody(1)),
        send("GET", "KEY/factors/2/users?userId=%FF"),
        send("POST", submit, std::string(3000, '[')),
        send("POST", submit, std::string(100'000, ' ')),
        exchange("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"),
        exchange("nonsense\r\n\r\n"),
    };
    for (const std::string& reply : replies) {
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 4"));
        EXPECT_THAT(reply, AllOf(HasSubstr("Content-Type: application/json\r\n"),
                                 HasSubstr(R"({"header":{"isSuccessful":false,"resultMessage":")")))
            << reply;
    }
    // A good request after the bad ones shows that the server still answers. Board 2 was filled
    // when the database was made, and its strongest entry is still in the first place.
    EXPECT_THAT(send("GET", "KEY/factors/2/users?start=1&size=1"), HasSubstr("Practice 40"));
}

constexpr std::string_view annasEntry = "KEY/factors/17/users?userId=anna";
constexpr std::string_view annasSubmission = "KEY/factors/17/users/anna/score-with-extra";

// A second account, with the application key but not the first one's secret.
TEST_F(ServerThreads, AnEntryIsChangedOnlyWithTheSecretThatFirstWroteIt) {
    // ASSERT, because the refusals below mean nothing unless anna's entry exists and her secret is
    // bound to it.
    ASSERT_THAT(send("POST", annasSubmission, scoreBody(50), asOwner("annas")), HasSubstr(success));
    struct Attempt {
        std::string_view method;
        std::string_view path;
        std::string body;
        std::string headers;
    };
    // "annas2" begins with the right secret, so a comparison of the first characters alone would
    // let it in. On board 9 anna has no entry yet, but bert's secret is refused there too: the
    // name belongs to its owner on other boards as well.
    const Attempt others[] = {
        {"POST", annasSubmission, scoreBody(9000), asOwner("berts")},
        {"POST", annasSubmission, scoreBody(9000), ""},
        {"POST", annasSubmission, scoreBody(9000), asOwner("annas2")},
        {"POST", "KEY/factors/9/users/anna/score-with-extra", scoreBody(9000), asOwner("berts")},
        {"DELETE", annasEntry, "", asOwner("berts")},
        {"DELETE", annasEntry, "", ""},
    };
    for (const Attempt& attempt : others) {
        EXPECT_THAT(send(attempt.method, attempt.path, attempt.body, attempt.headers),
                    AllOf(StartsWith("HTTP/1.1 403"), HasSubstr(R"("isSuccessful":false)")))
            << attempt.method << " " << attempt.path << " " << attempt.headers;
    }
    // The comma after the number matters: without it, 50 would also match 500.
    EXPECT_THAT(send("GET", annasEntry), HasSubstr(R"("score":50,)"));
    EXPECT_THAT(send("GET", "KEY/factors/9/users?userId=anna"), HasSubstr(R"("resultCode":462850)"));

    // The refusals concerned anna's name and not the secret itself: the same one serves bert for
    // an entry of his own.
    EXPECT_THAT(send("POST", "KEY/factors/17/users/bert/score-with-extra", scoreBody(60), asOwner("berts")),
                HasSubstr(success));
    EXPECT_THAT(send("POST", annasSubmission, scoreBody(70), asOwner("annas")), HasSubstr(success));
    EXPECT_THAT(send("GET", annasEntry), HasSubstr(R"("score":70,)"));
    EXPECT_THAT(send("DELETE", annasEntry, "", asOwner("annas")), HasSubstr(success));
    EXPECT_THAT(send("GET", annasEntry), HasSubstr(R"("resultCode":462850)"));
}

// As the server wrote them before entries had owners: anna's score of 50, on board 17.
void writeOwnerlessDatabase(const std::string& file) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, leaderboard::firstSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    // Scores are stored less 2^63, so that SQLite's signed integers sort them as unsigned ones.
    // Here -9223372036854775758 + 9223372036854775808 = 50, the score that the server must show.
    EXPECT_EQ(
        sqlite3_exec(database,
                     "INSERT INTO entries (board, user, score, extra) VALUES (17, 'anna', -9223372036854775758, 'old')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(database);
}

TEST_F(ServerThreads, AnEntryOfAnOlderDatabaseIsOpenUntilItIsClaimed) {
    const test::TempDir data;
    const std::string file = data.path() / "old.db";
    writeOwnerlessDatabase(file);
    const leaderboard::ServerOptions options{.database = file, .appKey = "KEY"};
    server.emplace(options);
    EXPECT_THAT(send("GET", annasEntry), HasSubstr(R"("extra":"old","rank":1,"resultCode":0,"score":50,)"));
    // A submission without a secret is taken and leaves the entry open. The next one carries a
    // secret and so claims it; in the other order, the one without would be refused.
    EXPECT_THAT(send("POST", annasSubmission, scoreBody(60)), HasSubstr(success));
    EXPECT_THAT(send("POST", annasSubmission, scoreBody(70), asOwner("annas")), HasSubstr(success));

    // A second server on the same file: the claim must have been stored with the data and not just
    // held in memory.
    server.emplace(options);
    for (const std::string& other : {asOwner("berts"), std::string()})
        EXPECT_THAT(send("POST", annasSubmission, scoreBody(80), other), StartsWith("HTTP/1.1 403"));
    EXPECT_THAT(send("GET", annasEntry), HasSubstr(R"("score":70,)"));
}

TEST_F(ServerThreads, TheBuiltInKeyIsTakenOnlyFromThisMachine) {
    constexpr std::pair<std::string_view, bool> peers[] = {
        {"127.0.0.1", true},        {"127.8.9.10", true},           {"::1", true},
        {"::ffff:127.0.0.1", true}, {"192.168.1.20", false},        {"203.0.113.5", false},
        {"2001:db8::1", false},     {"::ffff:192.168.1.20", false}, {"", false},
    };
    // Atomic, because the test moves it on while the server's threads read it through seenFrom.
    std::atomic<std::size_t> peer = 0;
    const auto seenFrom = [&](const std::string&) { return std::string(peers[peer].first); };
    const std::string builtInKey(ToastRanking::defaultAppKey);
    for (const std::string& key : {builtInKey, std::string("KEY")}) {
        server.emplace(leaderboard::ServerOptions{.database = ":memory:", .appKey = key, .seenFrom = seenFrom});
        for (peer = 0; peer < std::size(peers); ++peer) {
            const bool taken = peers[peer].second || key != builtInKey;
            EXPECT_THAT(send("GET", key + "/factors/2/users?start=1&size=1"),
                        StartsWith(taken ? "HTTP/1.1 200" : "HTTP/1.1 403"))
                << key << " from " << peers[peer].first;
        }
    }
}

TEST_F(ServerThreads, IdleConnectionsOfOnePeerLeaveOthersAnswered) {
    const test::IdlePeers idlers(server->port(), 200);
    // If some of the connections had failed, a quick answer below would prove less than it seems
    // to.
    ASSERT_EQ(idlers.count(), 200);
    // Before, each idler held one of a few workers for seconds, and this waited for minutes.
    const auto reply = test::exchangeWithin(
        server->port(), "GET /leaderboard/v2.0/appkeys/KEY/factors/2/users?start=1&size=1 HTTP/1.1\r\n\r\n",
        std::chrono::seconds(5));
    ASSERT_TRUE(reply.has_value()) << "no answer within 5 s";
    EXPECT_THAT(*reply, HasSubstr("Practice 40"));
}

TEST_F(ServerThreads, ADamagedBuiltInDatabaseIsSetAsideAndMadeAnew) {
    const test::TempDir data;
    const fs::path folder = data.path();
    const fs::path database = folder / leaderboard::BuiltInServer::databaseName;
    // The order matters. The first damage creates the file, and the later ones need the database
    // that the server of the previous round made anew. The last opens with fstream, which does not
    // empty an existing file as ofstream does, so the first 100,000 bytes stay as they were.
    const std::function<void()> damages[] = {
        [&] { std::ofstream(database) << "These bytes were never a database."; },
        [&] { fs::resize_file(database, fs::file_size(database) / 2); },
        [&] { std::fstream(database).seekp(100'000) << std::string(20'000, 'x'); },
    };
    for (const auto& damage : damages) {
        damage();
        // Lives for one round, so the server is gone before the next damage changes its file.
        const leaderboard::BuiltInServer builtIn(folder);
        RankingCall call{.service = ToastRanking::Instance()->service()};
        // Finding practice-1 shows that the new database was filled again and not just created.
        EXPECT_TRUE(ToastRanking::Instance()->getNextEnemysToast(call, board::heroBattle, "practice-1", 10, 10));
        // remove returns true only if there was a file, so this checks that the damaged one was
        // kept under its other name, and also clears that name for the next round.
        EXPECT_TRUE(fs::remove(folder / leaderboard::BuiltInServer::damagedDatabaseName));
    }
}

// tarn-leaderboard with a certificate of its own making.
class TlsServer {
public:
    TlsServer() {
        // With the two games they are the ten players that a duel needs. They have no decks.
        const leaderboard::Scores scores(file("db"), [](leaderboard::Scores& boards) {
            for (int number = 0; number < 8; ++number)
                boards.submit(std::stoi(getToastFactor(board::heroBattle, 0)), {std::to_string(number), 100, "Idler"});
        });
        // The client connects to an address, so the certificate must name that address; CN=test
        // would not match it. With -nodes the key has no passphrase that the program would have to
        // ask for. finish waits until both files are written.
        test::Process(fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=test -addext "
                                  "subjectAltName=IP:127.0.0.1 -keyout {} -out {}",
                                  file("key"), file("cert")))
            .finish();
        // Port 0 lets the system choose a free port, which is why the address has to be read from
        // the program's output.
        program.emplace(fmt::format("{}/bin/tarn-leaderboard --db {} --port 0 --cert {} --key {}",
                                    test::buildDir().string(), file("db"), file("cert"), file("key")));
        const std::string line = program->readLine();
        EXPECT_THAT(line, StartsWith("Listening on https://127.0.0.1:"));
        endpoint = line.substr(line.rfind(' ') + 1);
        std::erase(endpoint, '\n');
    }

    std::string file(std::string_view name) const { return folder.path() / name; }

    // Declared before program, since members are destroyed in reverse order: the program goes
    // first and the folder with its open files after it.
    test::TempDir folder;
    std::optional<test::Process> program;
    std::string endpoint;
};

TEST_F(ServerThreads, AnUntrustedCertificateIsRefused) {
    TlsServer tls;
    const ToastRanking& client = *ToastRanking::Instance();
    RankingCall call{.service = {tls.endpoint, std::string(ToastRanking::defaultAppKey)}};
    EXPECT_FALSE(client.getRankingToast(call, board::heroBattle, "1", 1, 1));
    EXPECT_THAT(call.error, HasSubstr("certificate"));
    // The same call again with nothing but the certificate file added, so the refusal above came
    // from the missing trust and not from the address or the key.
    call.service.caFile = tls.file("cert");
    EXPECT_TRUE(client.getRankingToast(call, board::heroBattle, "1", 1, 1));

    tls.program->signal(SIGTERM);
    EXPECT_EQ(tls.program->finish().first, 0);
}

// A new game in a data folder of its own, which enters the duels with that unit and goes on with the script.
std::pair<int, std::string> playDuels(const TlsServer& tls, std::string_view player, std::string_view unit, int seed,
                                      std::string_view script) {
    const test::TempDir data;
    // The stream is a temporary, closed at the end of the statement, so the settings are on disk
    // before the game starts.
    std::ofstream(data.path() / rt::Settings::fileName)
        << fmt::format(R"({{"INSTALLATION_ID": "{}", "LEADERBOARD_ENDPOINT": "{}", "LEADERBOARD_CA_FILE": "{}"}})",
                       player, tls.endpoint, tls.file("cert"));
    // The script lies in the server's folder under one name and is overwritten by each run, so two
    // games must not run at the same time.
    std::ofstream(tls.file("script")) << fmt::format(R"(start
        opened
        stat BestStage 40
        give {} 1
        wait 1
        tap "Duel"
        wait 0.5
        tap "Yes"
        wait 2
        tap "Duel"
        until lobbyMenu == HeroBattle 3
        wait 1
        {})",
                                                     unit, script);
    return test::Process(fmt::format("{}/bin/tarn-drive --data {} --seed {} {}", test::buildDir().string(),
                                     data.path().string(), seed, tls.file("script")))
        .finish();
}

TEST(TwoGames, OneFightsTheDeckThatTheOtherUploadedOverTls) {
    const TlsServer tls;
    // The empty script is enough: entering the duels already uploads her deck.
    const auto upload = playDuels(tls, "anna", "unit.swordmaster", 1, "");
    ASSERT_EQ(upload.first, 0) << upload.second;

    // She ranks first, so she is the first of the opponents whenever she is drawn: with about every third seed.
    constexpr std::string_view duel = R"(tap "Find opponents"
        until texts has "Points : 1000" 3
        wait 1
        expect texts has "Captain anna"
        tap 620 680
        until battleMode == HeroBattle 1
        expect rival == "Captain anna: 1050 0 0"
        until texts has "Tap to go on" 400)";
    std::pair<int, std::string> fight;
    // A run whose output names an Idler drew other opponents than anna and is repeated with the
    // next seed. Any other result ends the loop, even a failure, so that the check below reports
    // it with its output.
    for (int seed = 1; seed <= 30; ++seed) {
        fight = playDuels(tls, "bert", "unit.sarge", seed, duel);
        if (fight.second.find("Idler") == std::string::npos)
            break;
    }
    ASSERT_EQ(fight.first, 0) << fight.second;

    // The file exists already, so the function that would fill a new one is not needed and stays
    // empty.
    leaderboard::Scores scores(tls.file("db"), {});
    const auto pointsOf = [&](const std::string& player) {
        // The division drops the part of the score below countryRange and leaves the points. value
        // throws if the player has no entry, which fails the test.
        return scores.find(std::stoi(getToastFactor(board::heroBattle, 0)), player).value().score / board::countryRange;
    };
    // Being fought by another player does not change anna's points.
    EXPECT_EQ(pointsOf("anna"), 1000u);
    // Bert starts at 1000 and ends with 10 less or 20 more. Either will do: the test is about the
    // uploaded deck and the reported result, not about who wins.
    EXPECT_THAT(pointsOf("bert"), testing::AnyOf(990u, 1020u));
}

} // namespace
