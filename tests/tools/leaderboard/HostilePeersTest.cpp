#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/services/ToastRanking.h"
#include "Game/services/leaderboard/Http.h"
#include "tests/support/Besiegers.h"
#include "tests/support/IdlePeers.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tests/support/TestGraphics.h"
#include "tools/leaderboard/Protocol.h"
#include "tools/leaderboard/Server.h"

#include <gmock/gmock.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr std::string_view topEntry = "GET /leaderboard/v2.0/appkeys/KEY/factors/2/users?start=1&size=1 HTTP/1.1\r\n";
constexpr std::string_view failure = R"({"header":{"isSuccessful":false,"resultMessage":")";

std::string repeated(std::string_view text, std::size_t times) {
    std::string all;
    for (std::size_t time = 0; time < times; ++time)
        all += text;
    return all;
}

class HostilePeers : public testing::Test, public test::TestGraphics {
protected:
    HostilePeers() : TestGraphics(test::Content::RealPack) {}

    std::string exchange(std::string_view request, std::string_view from = "127.0.0.1") const {
        return test::exchangeWithin(server.port(), request, 10s, from).value_or("no reply");
    }

    static constexpr int mostPerPeer = 8;
    const leaderboard::Server server{leaderboard::ServerOptions{
        .database = ":memory:", .appKey = "KEY", .deadline = 300ms, .mostPerPeer = mostPerPeer}};
};

// Before, each byte reset a time-out of its own, so that a peer held its connection for as long as it kept sending.
TEST_F(HostilePeers, ARequestThatTricklesInIsCutOffAtItsDeadline) {
    const std::pair<std::string, std::string> trickles[] = {
        {std::string(topEntry), repeated("X-a: b\r\n", 125)},
        {"POST /leaderboard/v2.0/appkeys/KEY/factors/17/users/me/score-with-extra HTTP/1.1\r\nContent-Length: "
         "1000\r\n\r\n",
         std::string(1000, ' ')},
    };
    for (const auto& [opening, filler] : trickles)
        EXPECT_LT(test::trickle(server.port(), opening, filler, 10ms), filler.size() / 2) << opening;
    EXPECT_THAT(exchange(std::string(topEntry) + "\r\n"), HasSubstr("Practice 40"));
}

TEST_F(HostilePeers, AHeadBeyondItsLimitsIsRefusedAndRangesAreIgnored) {
    const std::string tooMany = std::string(topEntry) + repeated("X-a: b\r\n", 100) + "\r\n";
    const std::string endless = std::string(topEntry) + repeated("X-a: b\r\n", 3000);
    for (const std::string& request : {tooMany, endless}) {
        const std::string reply = exchange(request);
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 431"));
        EXPECT_THAT(reply, HasSubstr(failure));
    }
    std::string ranges = "Range: bytes=0-";
    for (int part = 0; part < 500; ++part)
        ranges += ",0-";
    const std::string reply = exchange(fmt::format("{}{}\r\n\r\n", topEntry, ranges));
    EXPECT_THAT(reply, StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(reply, AllOf(HasSubstr("Practice 40"), Not(HasSubstr("multipart"))));
    EXPECT_LT(reply.size(), 1000u);
}

TEST_F(HostilePeers, EachAddressHasOnlyItsShareOfConnections) {
    constexpr int beyond = 4;
    const test::IdlePeers crowd(server.port(), mostPerPeer + beyond, "127.0.0.2");
    // Answered after the crowd's connections have been taken in.
    EXPECT_THAT(exchange(std::string(topEntry) + "\r\n", "127.0.0.3"), HasSubstr("Practice 40"));
    EXPECT_EQ(crowd.closedCount(), beyond);
    EXPECT_EQ(exchange(std::string(topEntry) + "\r\n", "127.0.0.2"), "no reply");
}

// Before, a full server closed every newcomer at once, however long the idle ones had held their places.
TEST_F(HostilePeers, AFullServerMakesRoomByClosingAnIdleConnectionOfTheBusiestAddress) {
    const leaderboard::Server full{leaderboard::ServerOptions{
        .database = ":memory:", .appKey = "KEY", .mostPerPeer = mostPerPeer, .mostConnections = 2 * mostPerPeer}};
    // Half a head is still no head.
    const test::IdlePeers busiest(full.port(), mostPerPeer, "127.0.0.2", "GET / HTTP/1.1\r\n");
    const test::IdlePeers others(full.port(), mostPerPeer / 2, "127.0.0.3");
    const test::IdlePeers more(full.port(), mostPerPeer / 2, "127.0.0.4");
    const auto goodFrom = [&](std::string_view from) {
        return test::exchangeWithin(full.port(), std::string(topEntry) + "\r\n", 10s, from).value_or("no reply");
    };
    EXPECT_THAT(goodFrom("127.0.0.5"), HasSubstr("Practice 40"));
    // Full again, and now a holder of a few idle ones asks.
    const test::IdlePeers last(full.port(), 1, "127.0.0.6");
    EXPECT_THAT(goodFrom("127.0.0.3"), HasSubstr("Practice 40"));
    // A third when the last one came before the server had let go of the first good request's place.
    EXPECT_THAT(busiest.closedCount(), testing::AllOf(testing::Ge(2), testing::Le(3)));
    EXPECT_EQ(others.closedCount() + more.closedCount() + last.closedCount(), 0);
}

// A place is also given up by a connection from an address that holds no more than one, and by one that has sent
// its head but stalls in its body.
TEST_F(HostilePeers, NeitherOneIdleConnectionAnAddressNorStalledBodiesKeepAGoodRequestOut) {
    constexpr int places = 4;
    const leaderboard::ServerOptions small{
        .database = ":memory:", .appKey = "KEY", .mostPerPeer = places, .mostConnections = places};
    const auto goodFrom = [](const leaderboard::Server& server, std::string_view from) {
        return test::exchangeWithin(server.port(), std::string(topEntry) + "\r\n", 10s, from).value_or("no reply");
    };

    const leaderboard::Server spread{small};
    std::vector<std::unique_ptr<test::IdlePeers>> lone;
    for (int peer = 0; peer < places; ++peer)
        lone.push_back(std::make_unique<test::IdlePeers>(spread.port(), 1, fmt::format("127.0.0.{}", peer + 2)));
    EXPECT_THAT(goodFrom(spread, "127.0.0.9"), HasSubstr("Practice 40"));

    const leaderboard::Server stalling{small};
    const std::string stalledBody =
        "POST /leaderboard/v2.0/appkeys/KEY/factors/2/users/me/score-with-extra HTTP/1.1\r\n"
        "Content-Length: 100\r\n\r\n{";
    const test::IdlePeers stalled(stalling.port(), places, "127.0.0.2", stalledBody);
    EXPECT_THAT(goodFrom(stalling, "127.0.0.9"), HasSubstr("Practice 40"));
    // One, or none where the good request came before the server had taken in all of them.
    EXPECT_LE(stalled.closedCount(), 1);
}

// Before, a crowd beyond the places took each other's places in turn, for as long as it came back, and the loop did
// little else: an address that held one fewer than the busiest took one of its places, and then the busiest held one
// fewer.
TEST_F(HostilePeers, ACrowdBeyondThePlacesIsTurnedAwayRatherThanHandedPlacesInTurn) {
    constexpr int places = 16;
    // Over which the places do not divide evenly.
    constexpr int addresses = 6;
    const leaderboard::Server full{leaderboard::ServerOptions{
        .database = ":memory:", .appKey = "KEY", .mostPerPeer = places, .mostConnections = places}};
    const test::Besiegers crowd(full.port(), {.connections = addresses * places, .addresses = addresses});
    const auto good = [&] {
        return test::exchangeWithin(full.port(), std::string(topEntry) + "\r\n", 10s).value_or("no reply");
    };
    ASSERT_TRUE(crowd.reconnectedAtLeast(50 * places, 10s));
    EXPECT_THAT(good(), HasSubstr("Practice 40"));
    ASSERT_TRUE(crowd.reconnectedAtLeast(100 * places, 10s));
    EXPECT_THAT(good(), HasSubstr("Practice 40"));
    // Only the good requests take places from the crowd, and a few more while it spreads itself over its addresses.
    EXPECT_LE(full.tally().evicted, places);
}

// Before, of addresses that held as many waiting connections, the first in their order gave one up, so that a good
// request from 127.0.0.1 lost its place to each newcomer of a crowd of one connection an address.
TEST_F(HostilePeers, ANewcomerTakesThePlaceThatHasWaitedLongestAndNotOneJustTaken) {
    constexpr int places = 4;
    const leaderboard::Server full{leaderboard::ServerOptions{
        .database = ":memory:", .appKey = "KEY", .mostPerPeer = places, .mostConnections = places}};
    const auto waitForTaken = [&](long taken) {
        for (int tries = 0; full.tally().taken < taken && tries < 1000; ++tries)
            std::this_thread::sleep_for(5ms);
        return full.tally().taken >= taken;
    };
    std::vector<std::unique_ptr<test::IdlePeers>> crowd;
    for (int peer = 0; peer < places; ++peer) {
        crowd.push_back(std::make_unique<test::IdlePeers>(full.port(), 1, fmt::format("127.0.0.{}", peer + 2)));
        ASSERT_TRUE(waitForTaken(peer + 1));
    }
    const int good = test::connectFrom("127.0.0.1", full.port());
    ASSERT_TRUE(waitForTaken(places + 1));
    crowd.push_back(std::make_unique<test::IdlePeers>(full.port(), 1, "127.0.0.20"));
    ASSERT_TRUE(waitForTaken(places + 2));
    EXPECT_THAT(test::exchangeOn(good, std::string(topEntry) + "\r\n", 10s).value_or("no reply"),
                HasSubstr("Practice 40"));
    EXPECT_EQ(full.tally().evicted, 2);
}

// A certificate for 127.0.0.1 and its key, in a folder of their own.
struct Certificate {
    static constexpr std::string_view elliptic = "ec -pkeyopt ec_paramgen_curve:prime256v1";
    static constexpr std::string_view rsa = "rsa:2048";

    explicit Certificate(std::string_view kind = elliptic) {
        test::Process(fmt::format("openssl req -x509 -newkey {} -nodes -subj /CN=test "
                                  "-addext subjectAltName=IP:127.0.0.1 -keyout {} -out {}",
                                  kind, key, file))
            .finish();
    }

    const test::TempDir folder;
    const std::string file = folder.path() / "cert.pem";
    const std::string key = folder.path() / "key.pem";
};

leaderboard::ServerOptions secureOptions(const Certificate& certificate) {
    return {.database = ":memory:", .appKey = "KEY", .certificate = certificate.file, .privateKey = certificate.key};
}

// The top entry of a board, asked over TLS from 127.0.0.1.
http::Reply topEntryOverTls(const leaderboard::Server& secure, const Certificate& certificate) {
    const std::string path = "/leaderboard/v2.0/appkeys/KEY/factors/2/users?start=1&size=1";
    return http::perform(
        {.url = fmt::format("https://127.0.0.1:{}{}", secure.port(), path), .caFile = certificate.file});
}

// Before, every connection within its handshake kept its hundred kilobytes, however many there were.
TEST_F(HostilePeers, HandshakesHaveFewPlacesAndAGoodOneIsGivenOne) {
    const Certificate certificate;
    constexpr int handshakes = 4;
    leaderboard::ServerOptions options = secureOptions(certificate);
    options.mostHandshakes = handshakes;
    const leaderboard::Server secure{options};
    const test::IdlePeers crowd(secure.port(), handshakes + 2, "127.0.0.2");
    const http::Reply reply = topEntryOverTls(secure, certificate);
    EXPECT_THAT(reply.body, HasSubstr("Practice 40")) << reply.failure;
    // The two beyond at once, then the oldest for the good one.
    EXPECT_EQ(crowd.closedCount(), 3);
}

// Before, an address could start a handshake for every hello it sent, each costing the loop about a millisecond, so
// that one peer's flood of hellos slowed every good request over TLS to seconds.
TEST_F(HostilePeers, AnAddressStartsOnlySoManyHandshakesASecond) {
    const Certificate certificate;
    leaderboard::ServerOptions options = secureOptions(certificate);
    options.handshakesASecond = 8;
    const leaderboard::Server secure{options};
    constexpr int flood = 100;
    {
        const test::IdlePeers hellos(secure.port(), flood, "127.0.0.2");
        for (int tries = 0; secure.tally().taken + secure.tally().turnedAway < flood && tries < 1000; ++tries)
            std::this_thread::sleep_for(5ms);
    }
    // A burst of twice the allowance, and a few more as it fills again meanwhile.
    EXPECT_GE(secure.tally().turnedAway, flood / 2);
    const http::Reply reply = topEntryOverTls(secure, certificate);
    EXPECT_THAT(reply.body, HasSubstr("Practice 40")) << reply.failure;
}

// Before, a hello that offered only a key exchange without a fast implementation was served one: several
// milliseconds of the loop's time for each, so that a few peers sending canned hellos slowed every connection.
TEST_F(HostilePeers, AHelloGetsOnlyAKeyExchangeThatCostsTheLoopLittle) {
    // One that could also exchange keys by itself.
    const Certificate certificate(Certificate::rsa);
    const leaderboard::Server secure{secureOptions(certificate)};
    // Before, a hello of the older protocol that offered none of them was given a key exchange by the certificate's
    // key, which keeps nothing secret once that key is known.
    const std::pair<std::string_view, bool> offers[] = {
        {"-groups P-384", false},         {"-groups P-521", false},
        {"-groups X448", false},          {"-groups X25519", true},
        {"-groups P-256", true},          {"-groups P-384:X25519", true},
        {"-tls1_2 -groups P-521", false}, {"-tls1_2 -cipher AES256-GCM-SHA384", false},
        {"-tls1_2 -groups P-256", true},
    };
    for (const auto& [offer, isServed] : offers) {
        test::Process client(
            fmt::format("openssl s_client -connect 127.0.0.1:{} {} -brief </dev/null", secure.port(), offer));
        const auto [status, output] = client.finish();
        EXPECT_EQ(status == 0, isServed) << offer << ": " << output;
        if (isServed) {
            EXPECT_THAT(output, Not(HasSubstr("P-384"))) << offer << ": " << output;
        }
    }
}

TEST(AddressGroups, AreAnAddressOrItsSlash64) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::9", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::9", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
    };
    for (const auto& [address, group] : cases)
        EXPECT_EQ(leaderboard::protocol::addressGroupOf(std::string(address)), group) << address;
}

std::string scoreOn(int board, std::uint64_t score, std::string_view extra, std::string_view user = "me") {
    return fmt::format("POST /leaderboard/v2.0/appkeys/KEY/factors/{}/users/{}/score-with-extra HTTP/1.1\r\n"
                       "Content-Length: {}\r\n\r\n{{\"score\": {}, \"extra\": \"{}\"}}",
                       board, user, std::to_string(score).size() + extra.size() + 24, score, extra);
}

int factorOf(std::string_view board) {
    return std::stoi(getToastFactor(board, 0));
}

// Bounds that the game's own packing of each board's score sets, and texts that it never sends.
TEST_F(HostilePeers, OnlyWhatTheGameCanSendIsStored) {
    constexpr std::uint64_t all = ~std::uint64_t{0};
    const std::uint64_t strongUnit = HeroBattleInfo::packUnit(HeroBattleInfo::lastDeckUnit, 1'000'000, 100'000, 15);
    const std::uint64_t mostCount = board::maxValue * 1000 + 330;
    struct Case {
        std::string_view board;
        std::uint64_t score;
        std::string_view extra;
        bool stored;
    };
    const Case cases[] = {
        {board::stage, 7000 * 1000 + 330, "Anna", true},
        {board::stage, 7001 * 1000, "Anna", false},
        {board::stage, 1000 + 340, "Anna", false},
        {board::stage, 1000 + 331, "Anna", false},
        {board::kills, mostCount, "Anna", true},
        {board::worldBoss, mostCount + 1000, "Anna", false},
        {board::worldBoss, 5'000'000'000'000, "Anna", true},
        {board::power, all, "Anna", true},
        {board::heroBattle, all, "Anna", true},
        {board::heroBattle, 100'000, "seventeen bytes..", false},
        {board::heroDecks[0], strongUnit, "99999999", true},
        {board::heroDecks[1], all, "01010101", false},
        {board::heroDecks[1], strongUnit + (std::uint64_t{1} << 44), "01010101", false},
        {board::heroDecks[2], strongUnit | std::uint64_t{0x3FFFF} << 6, "01010101", false},
        {board::heroDecks[2], strongUnit | std::uint64_t{0xFFFF} << 24, "01010101", false},
        {board::heroDecks[2], strongUnit, "0101010", false},
        {board::heroDecks[2], strongUnit, "0101010x", false},
    };
    for (const Case& attempt : cases) {
        const std::string reply = exchange(scoreOn(factorOf(attempt.board), attempt.score, attempt.extra));
        EXPECT_THAT(reply, StartsWith(attempt.stored ? "HTTP/1.1 200" : "HTTP/1.1 400"))
            << attempt.board << " " << attempt.score << " " << attempt.extra;
        if (!attempt.stored) {
            EXPECT_THAT(reply, HasSubstr(failure));
        }
    }
}

TEST_F(HostilePeers, UserIdsAreStrictUtf8AndNamesAreRepaired) {
    const int points = factorOf(board::heroBattle);
    const auto entryOf = [&](std::string_view user) {
        return exchange(
            fmt::format("GET /leaderboard/v2.0/appkeys/KEY/factors/{}/users?userId={} HTTP/1.1\r\n\r\n", points, user));
    };
    const std::string tooLong(129, 'a');
    for (const std::string_view user :
         {"%C0%AF", "%ED%A0%80", "%ED%B0%80", "%F4%90%80%80", "%E2%82", tooLong.c_str()}) {
        const std::string refused = exchange(scoreOn(points, 100'000, "Anna", user));
        EXPECT_THAT(refused, StartsWith("HTTP/1.1 400")) << user;
        EXPECT_THAT(refused, HasSubstr(failure)) << user;
        EXPECT_THAT(entryOf(user), StartsWith("HTTP/1.1 400")) << user;
    }

    // As sent within the JSON body, and as the reply writes what was stored.
    const std::pair<std::string, std::string_view> names[] = {
        // Cut to its bytes, a name may end within a character.
        {"\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4.", R"(\u5927\u5927\u5927\u5927\ufffd.)"},
        // Each invalid byte takes three once repaired, so that the repair is cut again to a name's length.
        {repeated("a\xff", 8), R"(a\ufffda\ufffda\ufffda\ufffd)"},
        // Half of a surrogate pair alone is one invalid sequence, whichever half it is.
        {R"(\udc00)", R"(\ufffd)"},
        {R"(a\ud800b)", R"(a\ufffdb)"},
        {R"(\ud800\ud800)", R"(\ufffd\ufffd)"},
        {R"(\udfff\ud83d\ude00)", R"(\ufffd\ud83d\ude00)"},
        {R"(\ud83d)", R"(\ufffd)"},
        {R"(\\ud800)", R"(\\ud800)"},
    };
    for (int name = 0; name < static_cast<int>(std::size(names)); ++name) {
        const auto& [sent, stored] = names[name];
        const std::string user = fmt::format("n{}", name);
        EXPECT_THAT(exchange(scoreOn(points, 100'000, sent, user)), StartsWith("HTTP/1.1 200")) << sent;
        EXPECT_THAT(entryOf(user), HasSubstr(fmt::format(R"("extra":"{}")", stored))) << sent;
    }
}

// Reads from a file run on readers of their own, which once passed a refusal on as a failure of the scores.
TEST_F(HostilePeers, AReadRefusedFromAFileIsABadRequest) {
    const test::TempDir folder;
    const leaderboard::Server onFile{
        leaderboard::ServerOptions{.database = (folder.path() / "scores.db").string(), .appKey = "KEY"}};
    for (const std::string_view query : {"start=0&size=1", "start=1&size=101", "start=1", "userId=%C0%AF", ""}) {
        const std::string reply =
            test::exchangeWithin(
                onFile.port(),
                fmt::format("GET /leaderboard/v2.0/appkeys/KEY/factors/24/users?{} HTTP/1.1\r\n\r\n", query), 10s)
                .value_or("no reply");
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 400")) << query;
        EXPECT_THAT(reply, HasSubstr(failure)) << query;
    }
}

class Program {
public:
    explicit Program(std::string_view appKey, std::string_view host = "127.0.0.1")
        : m_process(fmt::format("TARN_LEADERBOARD_APP_KEY='{}' {}/bin/tarn-leaderboard --db {} --port 0 --host {}",
                                appKey, test::buildDir().string(), (m_folder.path() / "scores.db").string(), host)) {}

    test::Process& process() { return m_process; }

private:
    test::TempDir m_folder;
    test::Process m_process;
};

TEST(LeaderboardProgram, AnAppKeyThatNoGameCanSendIsARefusalToStart) {
    for (const std::string& key : {std::string(), std::string(65, 'a'), std::string("a/b"), std::string(15, 'a'),
                                   std::string("abcdefghijklmn-p")}) {
        Program program(key);
        const auto [status, output] = program.process().finish();
        EXPECT_EQ(status, EXIT_FAILURE) << key;
        EXPECT_THAT(output, HasSubstr("must be 16 letters and digits")) << key;
    }
}

// Before, an IPv6 address stood bare before its port, which no browser or client takes as an address.
TEST(LeaderboardProgram, SaysWhereItListensAsAnAddressThatClientsTake) {
    Program program("Abcdefgh12345678", "::1");
    const std::string line = program.process().readLine();
    if (line.find("Listening") == std::string::npos)
        GTEST_SKIP() << "no IPv6 loopback here: " << line;
    EXPECT_THAT(line, StartsWith("Listening on http://[::1]:"));
}

// Before, it ended only once the slow peers stopped.
TEST(LeaderboardProgram, EndsSoonAfterATermWhileSlowPeersHoldConnections) {
    Program program("Abcdefgh12345678");
    const std::string line = program.process().readLine();
    ASSERT_THAT(line, StartsWith("Listening on http://127.0.0.1:"));
    const int port = std::stoi(line.substr(line.rfind(':') + 1));
    std::optional<test::IdlePeers> slow(std::in_place, port, 50, "127.0.0.2", topEntry);
    ASSERT_EQ(test::exchangeWithin(port, "nonsense\r\n\r\n", 10s).value_or("").substr(0, 12), "HTTP/1.1 400");
    program.process().signal(SIGTERM);
    EXPECT_FALSE(program.process().staysSilentFor(2s));
    slow.reset();
    EXPECT_EQ(program.process().finish().first, EXIT_SUCCESS);
}

} // namespace
