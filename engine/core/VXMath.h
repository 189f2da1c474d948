#pragma once

#include "engine/core/VXInteger.h"

// The battle's rolls over big integers.
class VXMath {
public:
    // The first call reseeds the shared random engine from the clock.
    static VXMath* Instance();

    VXMath();

    // Evenly spread over 0 to limit - 1; a limit of 0 or less gives 0 without a draw.
    VXInteger rnd(const VXInteger& limit);
};

// Seeds the shared random engine for a repeatable run. It makes VXMath first, so that the clock's reseed of its first
// call comes before the seed and never after: the seed holds whichever of them the run would have used first.
void seedRandomEngine(unsigned seed);
