#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/services/ToastRanking.h"
#include "Game/services/net/QNetObj.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tests/support/TestGraphics.h"
#include "tools/leaderboard/Server.h"

#include <gmock/gmock.h>

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class ServerThreads : public testing::Test, public test::TestGraphics {
protected:
    ServerThreads() : TestGraphics(test::Content::RealPack) {}

    // All that the server sends back to these very bytes.
    std::string exchange(std::string_view request) const {
        QNetObj connection;
        EXPECT_TRUE(connection.ConnectBlock("127.0.0.1", server.port(), false));
        connection.m_pending.assign(request.begin(), request.end());
        while (!connection.m_pending.empty() && connection.Send()) {}
        while (connection.Recv() > 0) {}
        return std::string(rt::textOf(connection.m_received));
    }
    std::string send(std::string_view method, std::string_view path, std::string_view body = {}) const {
        return exchange(fmt::format("{} /leaderboard/v2.0/appkeys/{} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", method,
                                    path, body.size(), body));
    }

    leaderboard::Server server{{.database = ":memory:", .appKey = "KEY"}};
};

constexpr std::string_view success = R"({"header":{"isSuccessful":true,"resultMessage":"SUCCESS"})";

TEST_F(ServerThreads, KeepsRanksAndDeletesEntries) {
    constexpr std::string_view best = R"({"transactionId": 1, "score": 18000000000000000000, "extra": "A'; --"})";
    EXPECT_THAT(send("POST", "KEY/factors/17/users/a%20b/score-with-extra", best), EndsWith(fmt::format("{}}}", success)));
    send("POST", "KEY/factors/17/users/late/score-with-extra", best);
    send("POST", "KEY/factors/17/users/a%20b/score-with-extra", best);

    const std::string first = R"({"extra":"A'; --","rank":1,"resultCode":0,"score":18000000000000000000,"userId":"a b"})";
    const std::string second = R"({"extra":"A'; --","rank":2,"resultCode":0,"score":18000000000000000000,"userId":"late"})";
    const std::string both = fmt::format(R"({},"userInfosByRange":{{"userInfos":[{},{}]}}}})", success, first, second);
    EXPECT_THAT(send("GET", "KEY/factors/17/users?userId=late&transactionId=1&isPast=false"),
                EndsWith(fmt::format(R"({},"userInfo":{}}})", success, second)));
    EXPECT_THAT(send("GET", "KEY/factors/17/users?transactionId=1&isPast=false&start=1&size=2"), EndsWith(both));
    EXPECT_THAT(send("GET", "KEY/factors/17/users?userId=late&prevSize=10&nextSize=0"), EndsWith(both));

    send("DELETE", "KEY/factors/17/users?userId=late&transactionId=1&isPast=false");
    for (const std::string_view missing : {"KEY/factors/17/users?userId=late", "KEY/factors/9/users?userId=a%20b"})
        EXPECT_THAT(send("GET", missing), AllOf(HasSubstr(success), HasSubstr(R"("resultCode":462850)")));
}

TEST_F(ServerThreads, RefusesBadRequestsAndStaysUp) {
    const std::string submit = "KEY/factors/2/users/me/score-with-extra";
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
        send("POST", submit, std::string(3000, '[')),
        send("POST", submit, std::string(100'000, ' ')),
        exchange("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"),
        exchange("nonsense\r\n\r\n"),
    };
    for (const std::string& reply : replies)
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 4"));
    EXPECT_THAT(send("GET", "KEY/factors/2/users?start=1&size=1"), HasSubstr("Practice 100"));
}

TEST_F(ServerThreads, OnePlayerMeetsAnothersDeckOverTlsButNotBehindAnUntrustedCertificate) {
    g->loadStrData();
    tables().loadExcelData();
    userData().init();
    const test::TempDir folder;
    const std::string files = folder.path().string();
    ASSERT_EQ(test::Process(fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=test -addext "
                                        "subjectAltName=IP:127.0.0.1 -keyout {0}/key -out {0}/cert", files))
                  .finish().first, 0);
    test::Process program(fmt::format("{1}/bin/tarn-leaderboard --db {0}/db --port 0 --cert {0}/cert --key {0}/key",
                                      files, test::buildDir().string()));
    const std::string line = program.readLine();
    ASSERT_THAT(line, StartsWith("Listening on https://127.0.0.1:"));
    const std::size_t start = line.find("https");
    settings.setString(ToastRanking::endpointSetting, line.substr(start, line.find('\n') - start));

    ToastRanking& client = *ToastRanking::Instance();
    RankingCall untrusting{.service = client.service()};
    EXPECT_FALSE(client.getRankingToast(untrusting, board::heroBattle, "ann", 1, 1));
    EXPECT_THAT(untrusting.error, HasSubstr("certificate"));

    settings.setString(ToastRanking::caFileSetting, files + "/cert");
    RankingCall ann{.service = client.service()};
    RankingCall bob{.service = client.service()};
    ASSERT_TRUE(client.submitScoreToast(ann, board::heroDecks[0], HeroBattleInfo::packUnit(1020, 77, 3, 1), "ann",
                                        "02010101", true));
    ASSERT_TRUE(client.submitScoreToast(ann, board::heroBattle, board::pointsScore(9000, 0), "ann", "Ann", false));
    ASSERT_TRUE(client.submitScoreToast(bob, board::heroBattle, board::pointsScore(8000, 0), "bob", "Bob", false));
    ASSERT_TRUE(client.getNextEnemysToast(bob, board::heroBattle, "bob", 1, 2));
    bob.changes.front()();
    for (EnemyInfo& enemy : userData().m_heroBattle->m_enemies) {
        ASSERT_TRUE(client.getPlayerDeckToast(bob, board::heroDecks[0], enemy.m_userId));
        HeroBattleInfo::setNetDeckPlayer(enemy.m_deck[0], bob.fetchedScore, bob.fetchedExtra);
        EXPECT_NE(enemy.m_deck[0].id(), 0) << enemy.m_name;
    }
    const EnemyInfo& first = userData().m_heroBattle->m_enemies[0];
    EXPECT_EQ(first.m_name, "Ann");
    EXPECT_EQ(first.m_deck[0].level(), 77);

    program.signal(SIGTERM);
    EXPECT_EQ(program.finish().first, 0);
}

} // namespace
