#pragma once

#include "Game/data/units/PlayerInfo.h"

#include <functional>

// The player's special units: their copies, their troops and the order in which lists show them.
namespace roster {

inline int copies(const PlayerInfo& unit, int grade) {
    return unit.getInt(UnitStat::Copies + grade);
}
inline bool usesUnitStones(const PlayerInfo& unit) {
    return unit.stoneWallet() == Wallet::UnitStone;
}

// The highest grade with a copy; -1 without any.
int bestGrade(const PlayerInfo& unit);
inline bool isEvolved(const PlayerInfo& unit) {
    return bestGrade(unit) > 0;
}
// Among the grades with a copy.
VXInteger bestPower(const PlayerInfo& unit);

PlayerInfo* troopOf(const PlayerInfo& unit);
// The unit that has this one as its troop.
PlayerInfo* borrowerOf(const PlayerInfo& troop);
// Gives the borrower that troop in that grade, taking it from any other; the same choice again clears it.
void toggleTroop(PlayerInfo& borrower, PlayerInfo& troop, int grade);

// Tells analytics where a unit came from.
void logObtained(std::string_view source, int unitId);

// Fills the player's list with the owned army units that pass, the strongest first.
void listByPower(const std::function<bool(const PlayerInfo&)>& passes);

} // namespace roster
