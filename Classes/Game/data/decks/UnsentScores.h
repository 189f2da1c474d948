#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The service's hero-battle points and world-boss damage replace the player's own. So a result stays in the settings,
// by board and world, until the service has it, and is sent ahead of any question about the player's entry.
namespace unsentScore {

void keep(std::string_view board, std::uint64_t score);
std::optional<std::uint64_t> find(std::string_view board);
// The service has accepted that score. A later one stays.
void confirm(std::string_view board, std::uint64_t score);
void drop(std::string_view board);

} // namespace unsentScore
