#pragma once

#include "Game/units/Player.h"

// Sits still until it is broken, and then hatches a spider at each of the marked points of its shell.
class PlayerSpiderEgg : public Player {
public:
    void paint() override;
    void postPaint() override {}
    void drawMotionIdle() override;
    void drawMotionDie() override;
    void drawMotionGen() override;

private:
    void hatch();
};
