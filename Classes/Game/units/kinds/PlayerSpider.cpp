/*
 * Plays the entrance row, 8 for the falling spider, then walks.
 */
#include "Game/units/kinds/PlayerSpider.h"

#include "Game/units/UnitIds.h"

void PlayerSpider::drawMotionGen() {
    enum Row { Idle = 0, DropIn = 8 };
    if (playRow(id() == unitId::fallingSpider ? DropIn : Idle))
        setMotion(Motion::Walk);
}
