#pragma once

#include "Game/units/Player.h"

// The wall that a hero summons. It breaks by itself when its time is up.
class PlayerWall : public Player {
public:
    void paint() override;
    void drawMotionIdle() override;
    void drawMotionDie() override;
    void drawMotionRemove() override;
    void drawMotionGen() override;

    float m_standTime = 10;
};
