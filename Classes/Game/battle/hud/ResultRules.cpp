/*
 * Pure functions that turn a stage index into the next stage, the stage to retry, the account
 * level and the ranking score.
 */
#include "Game/battle/hud/ResultRules.h"

#include "Game/data/Stages.h"
#include "Game/data/decks/Boards.h"
#include "engine/core/VXInteger.h"

#include <algorithm>

namespace result {

int stageAfterWin(int stage) {
    return std::min(stage + 1, lastStageIndex);
}

int stageAfterLoss(int stage) {
    constexpr int setback = 3;
    constexpr int setbackFromChapterEnd = 5;
    if (stageOf(stage) >= setback)
        return stage - setback;
    // Near a chapter's start the player drops into the chapter before: if it begins at index 40,
    // stages 40 to 42 lead to 35. In the first chapter the result is held at 0.
    return std::max(stageIndex(chapterOf(stage), 0) - setbackFromChapterEnd, 0);
}

int accountLevelAt(int bestStage) {
    constexpr int stagesPerLevel = 10;
    // Index 8 still gives level 1, index 9 gives level 2.
    return (bestStage + 1) / stagesPerLevel + 1;
}

std::uint64_t stageRankingScore(int bestStage, int countryIndex) {
    constexpr int highestRankedStage = 7000;
    return board::countScore(std::min(bestStage, highestRankedStage), countryIndex);
}

} // namespace result
