#pragma once

#include "Game/units/Player.h"

// A beast of the army that explodes after it has died.
class PlayerWolf : public Player {
public:
    void paint() override;
    void drawMotionDie() override;
};
