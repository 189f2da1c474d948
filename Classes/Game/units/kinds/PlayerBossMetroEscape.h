#pragma once

#include "Game/units/Player.h"

// A boss that fights while it backs away at a steady pace, until a screen's width from the end of the map.
class PlayerBossMetroEscape : public Player {
public:
    void drawMotionWalk() override;
    void drawMotionIdle() override;
    void setMoveWalk();
};
