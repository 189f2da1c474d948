#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class VXInteger;

// The leaderboards, and how a score carries its player's country.
namespace board {

inline constexpr std::string_view stage = "TOP_RANKING";
inline constexpr std::string_view kills = "ZOMBIE_KILL_RANKING";
inline constexpr std::string_view power = "TOP_POWER";
inline constexpr std::string_view worldBoss = "WORLD_BOSS_RANKING";
inline constexpr std::string_view heroBattle = "HERO_BATTLE_RANKING";
// One for each slot.
inline constexpr std::array<std::string_view, 3> heroDecks{"HERO_BATTLE_DECK0", "HERO_BATTLE_DECK1",
                                                           "HERO_BATTLE_DECK2"};

// Two digits.
inline constexpr int countryRange = 100;
// The digit after the country in a count's score, which is always 0.
inline constexpr int spareRange = 10;
inline constexpr std::int64_t maxValue = 99'999'999'999'999;

// Of the hero battle: the points, then the country.
std::uint64_t pointsScore(const VXInteger& points, int country);
// Of stages, kills and damage: the count, the country and a 0.
std::uint64_t countScore(const VXInteger& count, int country);

} // namespace board
