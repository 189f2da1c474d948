#pragma once

#include "Game/units/Player.h"
#include "Game/units/kinds/HelpBubble.h"

// A bitten citizen who runs down the street crying for help, and gets up again as a zombie.
class PlayerInfectionPerson : public Player, public HelpBubble {
public:
    PlayerInfectionPerson() : HelpBubble({.height = 140, .shortestHold = 3}) {}

    void paint() override;
    void drawMotionWalk() override;
    void drawMotionDie() override;
    void setMove() override;
    void drawHelp(rt::Vec2 feet) { drawBubble(*this, feet); }
};
