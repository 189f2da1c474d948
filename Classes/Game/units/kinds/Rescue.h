#pragma once

class Player;

// What the phone booth and the freed citizen both show.

// A pie beside the unit that empties as the rescue goes on, with the seconds left.
void drawRescueGauge(const Player& unit, float secondsLeft, float secondsInAll);
// The unit's mark on the mini-map.
void drawRescueMarker(const Player& unit);
