#pragma once

#include <cstdint>

// The arithmetic of the result screens. Stages are stage indices, counted through all chapters.
namespace result {

// The very last stage repeats.
int stageAfterWin(int stage);
int stageAfterLoss(int stage);
int accountLevelAt(int bestStage);
// The stage and the country, packed for the stage leaderboard.
std::uint64_t stageRankingScore(int bestStage, int countryIndex);

} // namespace result
