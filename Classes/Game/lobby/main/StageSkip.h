#pragma once

// What the reward for time away and the stage jump share: both move the normal stage ahead.
namespace stageSkip {

// The step of their popups.
enum class Step { Offered, Requested, Done };

// Whether a normal stage is loaded, and at a moment at which it can be restarted.
bool isBattleReady();
// Makes it the player's stage and loads its record. The battle runs on as it was.
void moveTo(int stageIndex);
// Starts the loaded record's stage in place.
void restart(bool loadMap);

} // namespace stageSkip
