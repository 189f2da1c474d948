#pragma once

#include "Game/data/decks/NormalBattleInfo.h"

// The world boss's deck and record.
// TODO(#8): the boss, its damage and its ranking.
class WorldBossBattleInfo : public NormalBattleInfo {
public:
    using NormalBattleInfo::NormalBattleInfo;
};
