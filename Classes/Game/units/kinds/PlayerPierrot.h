#pragma once

#include "Game/units/Player.h"

// Its second attack deals no hit: it jumps behind one of the opponents in reach.
class PlayerPierrot : public Player {
public:
    void drawMotionAttack_2() override;

private:
    void pickTarget();
    void jump();
};
