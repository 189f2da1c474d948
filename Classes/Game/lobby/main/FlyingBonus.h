#pragma once

#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

// The gift that wanders over the lobby until it is tapped.
struct FlyingBonus {
    rt::Vec2 position;
    rt::Vec2 destination;
    bool arrived = false;
    VXTicker ticker;
};
