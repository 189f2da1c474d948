#pragma once

#include "tools/leaderboard/Scores.h"

#include <functional>
#include <string>
#include <variant>

// What the game's requests mean, apart from how they arrive.
namespace leaderboard::protocol {

namespace status {
inline constexpr int ok = 200;
inline constexpr int badRequest = 400;
inline constexpr int forbidden = 403;
inline constexpr int notFound = 404;
inline constexpr int requestTimeout = 408;
inline constexpr int lengthRequired = 411;
inline constexpr int payloadTooLarge = 413;
inline constexpr int uriTooLong = 414;
inline constexpr int headTooLarge = 431;
inline constexpr int serverError = 500;
inline constexpr int unavailable = 503;
} // namespace status

inline constexpr std::size_t largestBody = 4096;
inline constexpr std::size_t longestTarget = 2048;

struct Request {
    std::string method;
    // As it came: the path and the query, escaped.
    std::string target;
    std::string secret;
    std::string body;
    // Whose the connection is, as ServerOptions::seenFrom has it.
    std::string peer;
};

struct Reply {
    int status = status::ok;
    // JSON, with the header of every reply.
    std::string body;
};

Reply refusal(int status, const char* reason);
// For when the scores failed.
Reply unreachable();

// Work on the scores that answers a request. It throws nothing, and leaves its reply in `reply`; false when what it
// wrote is not to be kept.
struct Work {
    bool writes = false;
    std::function<bool(Scores&, Reply& reply)> run;
};

// The reply at once, or the work that makes it.
std::variant<Reply, Work> route(Request request, const std::string& appKey);

// 127.0.0.0/8 and ::1, also as IPv4 within IPv6.
bool isLoopback(const std::string& address);
// The peers that one holder of addresses may stand for, as one name: an IPv4 address by itself (also within IPv6), an
// IPv6 one with the rest of its /64.
std::string addressGroupOf(const std::string& address);

} // namespace leaderboard::protocol
