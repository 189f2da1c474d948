#include "bench/Figure.h"
#include "tests/support/IdlePeers.h"
#include "tools/leaderboard/Server.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int idlers = 200;
constexpr int rounds = 5;
constexpr auto patience = std::chrono::seconds(30);
constexpr std::string_view topEntry =
    "GET /leaderboard/v2.0/appkeys/KEY/factors/2/users?start=1&size=1 HTTP/1.1\r\n\r\n";

// Milliseconds until the leaderboard answers one good request while one peer holds many connections open and idle;
// the slowest of a few rounds.
bench::Result measureIdlers() {
    const leaderboard::Server server({.database = ":memory:", .appKey = "KEY"});
    double slowest = 0;
    for (int round = 0; round < rounds; ++round) {
        const test::IdlePeers peers(server.port(), idlers);
        const auto start = std::chrono::steady_clock::now();
        const auto reply = test::exchangeWithin(server.port(), topEntry, patience);
        const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
        slowest =
            std::max(slowest, reply ? waited.count() : std::chrono::duration<double, std::milli>(patience).count());
    }
    return {slowest, fmt::format("ms, behind {} idle connections", idlers)};
}

const bench::Figure figure("leaderboard-idlers", bench::atMost(1000), "none: milliseconds", measureIdlers);

} // namespace
