/*
 * Numbers the battle's states. The order carries meaning: LiveBattlefield::isFighting takes every
 * value from Playing up as fighting.
 */
#pragma once

// The states of GameManager.
enum class BattleState {
    Pause = 0,
    Prologue = 4,
    Loading = 5,
    RunIn = 7,
    Countdown = 8,
    ModeStart = 9,
    Dialogue = 10,
    Lost = 11,
    Won = 12,
    NextWave = 13,
    BossAppears = 14,
    SubwayStart = 15,
    WonItemInfo = 17,
    Still = 18,
    SecondStill = 19,
    EnemyBaseWave = 20,
    Playing = 21,
    Tutorial = 22,
};
