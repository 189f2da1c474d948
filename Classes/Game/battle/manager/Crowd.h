#pragma once

#include "Game/units/Player.h"
#include "Game/units/Reach.h"

// Orders that the battle's set pieces give to units. An order can change the side lists, so these are copies.
namespace crowd {

UnitSnapshot army();
UnitSnapshot enemies();

// Structures and the like, which no shock wave moves.
bool isRooted(const Player& unit);

// Makes it stand idle, whatever it was doing, and locks it there.
void hold(Player& unit);
// Lifts the lock and sets it walking, unless it is dying.
void letWalk(Player& unit);
void order(const UnitSnapshot& units, Motion motion);

// In design pixels. All but the main hero are scattered up to 99 further.
struct Shove {
    float hero = 0;
    float others = 0;
};
void shove(Player& unit, Shove distance);
void startle(Player& unit);

// From 0 to count - 1.
int draw(int count);

} // namespace crowd
