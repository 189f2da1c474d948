#pragma once

#include "Game/data/decks/NormalBattleInfo.h"

// The subway's deck and levels.
class InfinityBattleInfo : public NormalBattleInfo {
public:
    using NormalBattleInfo::NormalBattleInfo;

    // TODO(#8): the levels and their waves.
    void loadLevelData() {}
};
