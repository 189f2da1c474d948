/*
 * Packs a value and its country into one score: 1234 and 56 give 123456, or 1234560 from
 * countScore. Negative values count as 0.
 */
#include "Game/data/decks/Boards.h"

#include "engine/core/VXInteger.h"

#include <algorithm>

namespace board {

std::uint64_t pointsScore(const VXInteger& points, int country) {
    return std::clamp<std::int64_t>(points.getInt64(), 0, maxValue) * countryRange + country;
}

std::uint64_t countScore(const VXInteger& count, int country) {
    return pointsScore(count, country) * spareRange;
}

} // namespace board
