#pragma once

#include "Game/data/links/BattleLink.h"
#include "Game/data/links/LabFloorLink.h"
#include "Game/data/links/LeaderboardLink.h"
#include "Game/data/links/LobbyLink.h"
#include "Game/data/links/OnlineLink.h"

// The only way up from the player's data. Each upper folder supplies its link; until then a silent one answers.
namespace neighbour {

BattleLink& battle();
LobbyLink& lobby();
LabFloorLink& labFloor();
OnlineLink& online();
LeaderboardLink& leaderboard();

// Null brings the silent link back.
void setBattle(BattleLink* link);
void setLobby(LobbyLink* link);
void setLabFloor(LabFloorLink* link);
void setOnline(OnlineLink* link);
void setLeaderboard(LeaderboardLink* link);

} // namespace neighbour
