#pragma once

#include "runtime/Geometry.h"

class PlayerInfo;

// The parts that the party, the troop list and the deck change put their rows of special units together from.
namespace unitCard {

// The badge that counts a grade's large stars.
constexpr int gradeBadge(int grade) {
    constexpr int firstLargeBadge = 5;
    return firstLargeBadge + grade;
}

void drawBack(const PlayerInfo& unit, rt::Vec2 point);
// Name, level, power and the kind of stone.
void drawHeading(const PlayerInfo& unit, rt::Vec2 point);
// The face in that grade over a number of copies, grey when there are none.
void drawCopies(const PlayerInfo& unit, int grade, int copies, rt::Vec2 point);
// The unit's troop, or the empty or locked place for one.
void drawTroop(const PlayerInfo& unit, rt::Vec2 point);

} // namespace unitCard
