/*
 * Stores one unsent score per board and world as decimal text in the settings. keep overwrites the
 * earlier score, and confirm removes an entry only if nothing newer has replaced it.
 */
#include "Game/data/decks/UnsentScores.h"

#include "Game/data/Options.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

#include <charconv>

namespace unsentScore {
namespace {

std::string keyOf(std::string_view board) {
    return "UNSENT_" + std::string(board) + "_" + std::to_string(currentWorld());
}

} // namespace

void keep(std::string_view board, std::uint64_t score) {
    rt::settings().setString(keyOf(board), std::to_string(score));
}

std::optional<std::uint64_t> find(std::string_view board) {
    const std::string digits = rt::settings().getString(keyOf(board));
    std::uint64_t score = 0;
    // Empty text, text that does not start with a digit, or a number beyond 64 bits gives no
    // score.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), score).ec != std::errc())
        return {};
    return score;
}

void confirm(std::string_view board, std::uint64_t score) {
    // If 900 was kept while 700 was in flight, confirming 700 leaves the 900 in place.
    if (find(board) == score)
        drop(board);
}

void drop(std::string_view board) {
    rt::settings().remove(keyOf(board));
}

} // namespace unsentScore
