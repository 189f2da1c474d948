#pragma once

#include <cstdint>

enum class BattleMode : std::int8_t {
    NormalStage = 0,
    HeroBattle = 1,
    UnitBattle = 2, // nothing starts this, nor NoCannon, Surrounded, NoGauges or Skirmish
    Intro = 5,
    NoCannon = 6,
    Surrounded = 7,
    Subway = 8,
    WorldBoss = 10,
    NoGauges = 11,
    Skirmish = 14,
};

enum class StageKind : std::int8_t {
    None = 0, // outside the normal stage
    Normal = 1,
    Guard = 2, // no table produces this, nor Rescue, Escape or Survival
    Rescue = 3,
    EnemyBase = 4, // a boss comes out when the enemy gate falls
    Escape = 5,
    Survival = 6,
};
