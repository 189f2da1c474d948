#pragma once

#include "Game/units/Player.h"

// Winds up once and then keeps swinging where it stands. Its look chooses between two sets of rows.
class PlayerZombieTanker : public Player {
public:
    void paint() override;
    void drawMotionAttack_1() override;
    void drawMotionDie() override;
};
