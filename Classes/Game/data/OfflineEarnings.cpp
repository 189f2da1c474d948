/*
 * Converts minutes away into a number of stages, those into a run up to the best stage, and the
 * run into gold.
 */
#include "Game/data/OfflineEarnings.h"

#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"

#include <algorithm>

namespace offline {

int stageCount(std::int64_t minutes, int bonus) {
    constexpr int stagesPerMinute = 2;
    const std::int64_t stages = std::clamp<std::int64_t>(minutes, 0, mostMinutes) * stagesPerMinute;
    return static_cast<int>(static_cast<float>(stages) + static_cast<float>(stages * bonus) / ratioOne);
}

Run run(int start, int bestStage, int stageCount) {
    const int first = std::min(start, bestStage);
    const int end = std::min(first + stageCount, bestStage);
    // From stage 10 with best stage 15 and 8 stages to play, end is 15 and repeats is 10 + 8 - 15
    // = 3.
    return {.first = first, .end = end, .repeats = first + stageCount - end};
}

VXInteger gold(const Run& run, int bonus, int worldFactor) {
    VXInteger sum;
    int rate = 0;
    for (int stage = run.first; stage < run.end; ++stage) {
        rate = tables().stageGold(stage);
        sum += rate;
    }
    // A run that starts at the best stage walks no stage, so its repeats take the rate found at
    // its end.
    if (rate == 0)
        rate = tables().stageGold(run.end);
    sum += VXInteger(rate) * run.repeats;
    sum += applyRatio(sum, bonus);
    return applyRatio(sum, worldFactor);
}

} // namespace offline
