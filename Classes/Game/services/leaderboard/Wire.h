#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON that the leaderboard service speaks.
namespace wire {

struct Entry {
    bool exists = true; // false: the user has no score on this board
    std::uint64_t score = 0;
    int rank = 0;
    std::string userId;
    std::string extra;
};

// Whatever is not there, or has the wrong shape, is missing here.
struct Reply {
    bool succeeded = false;
    std::optional<Entry> user;
    std::optional<std::vector<Entry>> range;
};

Reply parseReply(std::string_view text);
// The score loses what a double cannot hold.
std::string submissionBody(std::uint64_t score, std::string_view extra);

inline constexpr int transactionId = 1;

} // namespace wire
