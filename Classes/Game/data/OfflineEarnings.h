#pragma once

#include "engine/core/VXInteger.h"

// What time away is worth. The payment and the world map's estimate both count it this way.
namespace offline {

inline constexpr int leastMinutes = 6;
inline constexpr int mostMinutes = 720;

// The stages that the army would have won: it advances as far as the best stage and repeats the rest there.
struct Run {
    int first = 0;
    int end = 0; // the stage index reached
    int repeats = 0;
};

// Bonuses are in 1/10000.
int stageCount(std::int64_t minutes, int bonus);
Run run(int start, int bestStage, int stageCount);
VXInteger gold(const Run& run, int bonus, int worldFactor);

} // namespace offline
