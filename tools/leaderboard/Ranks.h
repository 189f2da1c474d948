#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <map>
#include <optional>
#include <shared_mutex>

namespace leaderboard {

// Where an entry stands: the higher score first, and of equal scores the earlier arrival.
struct Standing {
    std::uint64_t score = 0;
    std::int64_t arrival = 0;

    auto operator<=>(const Standing& other) const {
        if (score != other.score)
            return other.score <=> score;
        return arrival <=> other.arrival;
    }
    bool operator==(const Standing&) const = default;
};

// The order of every board's entries, so that a rank and the entry at a rank are found without counting rows. Any
// thread.
class Ranks {
public:
    void add(int board, Standing standing);
    void remove(int board, Standing standing);
    // From 1; also of a standing that no entry has, as the place it would take.
    int rankOf(int board, Standing standing) const;
    std::optional<Standing> at(int board, int rank) const;
    std::size_t size(int board) const;

private:
    using Order = __gnu_pbds::tree<Standing, __gnu_pbds::null_type, std::less<>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

    mutable std::shared_mutex m_mutex;
    std::map<int, Order> m_boards;
};

} // namespace leaderboard
