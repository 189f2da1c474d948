#pragma once

#include "Game/lobby/LobbyScreen.h"

// The zombie lab's board; its state is a ZombieLabView. TODO(#6): all of it.
class LobbyZombieLab : public LobbyScreen {
public:
    void drawMain(bool /*active*/) override {}
    void doArrageZombies() {}
    void clearMergeInfoEffects() {}

    float m_occupancyTarget = 0; // how far the occupancy row is pushed down; the footer sets it
};
