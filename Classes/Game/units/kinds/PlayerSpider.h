#pragma once

#include "Game/units/Player.h"

// A plain zombie with an entrance of its own.
class PlayerSpider : public Player {
public:
    void drawMotionGen() override;
};
