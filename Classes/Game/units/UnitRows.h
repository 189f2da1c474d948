#pragma once

// The rows of unit animations, by layout. An attack is three rows: its opening, its strike and its closing.

// Zombies, and army units with a zombie's art. The rows up to attack1Close are also those of soldiers.
namespace zombieRow {
enum : int {
    idle = 0,
    walk = 1,
    stun = 2,
    down = 3,
    attack1Open = 4,
    attack1 = 5,
    attack1Close = 6,
    die = 7,
    attack2Open = 8,
    attack2 = 9,
    attack2Close = 10,
    skill1Open = 11,
    skill1 = 12,
    skill1Close = 13,
    skill2Open = 14,
    skill2 = 15,
    skill2Close = 16,
    labEntrance = 17,
};
} // namespace zombieRow

namespace soldierRow {
enum : int {
    attack2Open = 7,
    attack2 = 8,
    attack2Close = 9,
    victory = 10,
    victoryLoop = 11,
    die = 12,
    remove = 14,
};
} // namespace soldierRow

// Heroes on either side, and army units with a hero's art.
namespace heroRow {
enum : int {
    idle = 0,
    walk = 1,
    backOff = 2,
    stun = 3,
    down = 4,
    attack1Open = 5,
    attack1 = 6,
    attack1Close = 7,
    attack2Open = 8,
    attack2 = 9,
    attack2Close = 10,
    skill1Open = 11,
    skill1 = 12,
    skill1Close = 13,
    skill2Open = 14,
    skill2 = 15,
    skill2Close = 16,
    skill3Open = 17,
    skill3 = 18,
    skill3Close = 19,
    victory = 20,
    victoryLoop = 21,
    finisherOpen = 22,
    finisher = 23,
    finisherClose = 24,
    die = 25,
    entrance = 26,
    remove = 27,
    cutInBottom = 45, // with the next, the two layers of a skill's cut-in
    cutInWide = 46,
};
} // namespace heroRow
