#pragma once

#include "engine/shell/PartStates.h"

// The tabs of the rankings popup.
enum class RankingBoard { BestStage, ZombieKills, Power };

// The tabs of the world boss's ranking popup.
enum class WorldBossTab { Ranks, Rewards };

// The state of LobbyShop: its three tabs, and the summon that follows a purchase.
enum class ShopView { None = -1, Packages, Charge, Characters, Summon };

// The state of LobbyHeroBattle.
enum class HeroBattleView { None = -1, Main, DeckChange, FindEnemy, Won, Lost, RankingReward, RankerDetail };
