#pragma once

#include <cstdint>

enum class BattleMode : std::int8_t {
    NormalStage = 0,
    HeroBattle = 1,
    Intro = 5,
    Subway = 8,
    WorldBoss = 10,
};

enum class StageKind : std::int8_t {
    None = 0, // outside the normal stage
    Normal = 1,
    EnemyBase = 4, // a boss comes out when the enemy gate falls
    Escape = 5,    // no table produces it
};
