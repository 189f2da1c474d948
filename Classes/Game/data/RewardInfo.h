#pragma once

#include "engine/core/VXInteger.h"
#include "engine/graphics/VXTicker.h"

struct REWARD_INFO {
    int id = 0;
    VXInteger amount;
    float nameScroll = 0;
    VXTicker ticker; // of its popup animation
};
