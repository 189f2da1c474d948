#pragma once

namespace leaderboard {

class Scores;

// Puts players from weak to strong on every board of every world, so that a lone player has someone to beat.
void addPracticeOpponents(Scores& scores);

} // namespace leaderboard
