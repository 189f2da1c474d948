#pragma once

#include "Game/units/Player.h"

// Nothing that its second attack sets off while it opens can hurt it.
class PlayerZombie65 : public Player {
public:
    void drawMotionAttack_2() override;
};
