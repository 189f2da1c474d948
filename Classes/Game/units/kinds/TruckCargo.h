#pragma once

#include "Game/units/UnitIds.h"

#include <array>

class Player;
struct VXAnimationInfo;

// What both trucks carry. The zombie that is next to come out is shown by one object of the unloading row, which is
// rewritten in the shared animation: two trucks of one kind show the same zombie.
class TruckCargo {
public:
    static constexpr int unloadingRow = 5;
    static constexpr std::array passengers{unitId::carrier, unitId::carrierPiece, unitId::stowaway};

    int m_genZombieId = 0;
    float m_genOffsetY = 0;
    // The row unloads once more than this.
    int m_unloadCount = 0;

protected:
    // Picks the next zombie and puts it, at that size, into the object.
    void chooseZombie(VXAnimationInfo* ani, int object, float size);
    static void hideZombie(VXAnimationInfo* ani, int object);
    // Counts one zombie; true when it was the last.
    bool countUnloaded() { return m_unloadCount-- <= 0; }
    // Sends the truck back to its entrance, with the cool-downs of its stats.
    static void restart(Player& truck);
};
