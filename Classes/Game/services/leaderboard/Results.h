#pragma once

#include "Game/services/leaderboard/Wire.h"

#include <span>

class BattleRankingInfo;

// What the service's entries become in the game. Frame thread only.
namespace results {

// A board that has no entry of the player's takes the player's own standing back to the start.
void resetStanding(std::string_view board);
// The id and the name are those of the signed-in player.
void takeOwnEntry(BattleRankingInfo& target, std::string_view board, wire::Entry entry, std::string_view playerId,
                  std::string_view name);
void appendTopList(std::vector<BattleRankingInfo>& list, std::string_view board, std::span<const wire::Entry> entries);
void takeOpponents(std::span<const wire::Entry> entries);

} // namespace results
