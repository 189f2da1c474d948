#pragma once

#include "engine/core/VXInteger.h"
#include "engine/graphics/VXTicker.h"

// What watching an ad multiplies a reward by, where its offer doubles or triples it.
inline constexpr int doubledByAd = 2;
inline constexpr int tripledByAd = 3;

struct REWARD_INFO {
    int id = 0;
    VXInteger amount;
    float nameScroll = 0;
    VXTicker ticker; // of its popup animation
};
