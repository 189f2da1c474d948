/*
 * Keeps each board's standings in a tree that also knows the size of its subtrees, so that a rank
 * is found by descent. Changes hold the mutex alone and lookups share it; a board appears with its
 * first add, and an unknown one counts as empty.
 */
#include "tools/leaderboard/Ranks.h"

#include <mutex>

namespace leaderboard {

void Ranks::add(int board, Standing standing) {
    const std::unique_lock writing(m_mutex);
    m_boards[board].insert(standing);
}

void Ranks::remove(int board, Standing standing) {
    const std::unique_lock writing(m_mutex);
    if (const auto found = m_boards.find(board); found != m_boards.end())
        found->second.erase(standing);
}

int Ranks::rankOf(int board, Standing standing) const {
    const std::shared_lock reading(m_mutex);
    const auto found = m_boards.find(board);
    // order_of_key counts the standings before this one: with scores 90, 70 and 50, the 70 gets 1
    // + 1 = 2.
    return 1 + (found == m_boards.end() ? 0 : static_cast<int>(found->second.order_of_key(standing)));
}

std::optional<Standing> Ranks::at(int board, int rank) const {
    const std::shared_lock reading(m_mutex);
    const auto found = m_boards.find(board);
    if (found == m_boards.end() || rank < 1 || static_cast<std::size_t>(rank) > found->second.size())
        return std::nullopt;
    return *found->second.find_by_order(rank - 1);
}

std::size_t Ranks::size(int board) const {
    const std::shared_lock reading(m_mutex);
    const auto found = m_boards.find(board);
    return found == m_boards.end() ? 0 : found->second.size();
}

} // namespace leaderboard
