#pragma once

#include "engine/core/GameClock.h"

#include <chrono>
#include <cstdint>

// Signed arithmetic on game-clock stamps. A stamp can lie in the future: the player may set the clock back.
namespace gametime {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, app::ticksPerSecond>>;

// Durations in the tables, and the lab's countdowns, are whole milliseconds.
inline constexpr int millisecondsPerSecond = 1000;

constexpr double secondsOf(int milliseconds) {
    return milliseconds / static_cast<double>(millisecondsPerSecond);
}

Ticks between(const _FILETIME& from, const _FILETIME& to);
// Negative for a stamp in the future.
Ticks since(const _FILETIME& stamp);
_FILETIME plus(const _FILETIME& stamp, Ticks span);
_FILETIME dayAgo();

// Cut toward zero.
template <typename Unit>
std::int64_t whole(Ticks span) {
    return std::chrono::duration_cast<Unit>(span).count();
}

inline std::int64_t secondsSince(const _FILETIME& stamp) {
    return whole<std::chrono::seconds>(since(stamp));
}

} // namespace gametime
