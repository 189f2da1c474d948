#pragma once

#include "Game/units/Player.h"

// A fixed gun. Its art faces the other way than that of its side.
class PlayerTurret : public Player {
public:
    void paint() override;
    void prePaint() override {}
    void postPaint() override {}
    void drawMotionIdle() override;
    void drawMotionAttack_1() override;
    void drawMotionDie() override;

private:
    void reload();
};
