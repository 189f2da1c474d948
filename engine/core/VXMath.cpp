/*
 * Draws evenly spread whole numbers of any size from the shared random engine. Limits within int
 * take one int draw, and larger ones go through drawUpTo, which calls itself for the leading
 * digits once 64 bits are too few.
 */
#include "engine/core/VXMath.h"

#include "engine/core/VXRandomUtility.h"
#include "runtime/Immortal.h"

#include <limits>

namespace {

constexpr std::int64_t engineOutputs = std::int64_t{1} << VXRandomUtility::Engine::word_size;

// Draws digit by digit, each digit one output wide, and starts again when the number comes out too large.
VXInteger drawUpTo(const VXInteger& largest) {
    auto& engine = VXRandomUtility::m_randomEngine;
    if (largest <= std::numeric_limits<std::int64_t>::max())
        return std::uniform_int_distribution<std::int64_t>(0, largest.getInt64())(engine);
    for (;;) {
        // The leading part may equal largest / 2^32, and then a high last digit overshoots.
        // Dropping the whole number keeps all values equally likely; clamping it would favour
        // largest.
        VXInteger drawn = drawUpTo(largest / engineOutputs) * engineOutputs;
        drawn += engine();
        if (drawn <= largest)
            return drawn;
    }
}

} // namespace

VXMath* VXMath::Instance() {
    static rt::Immortal<VXMath> math;
    return math.get();
}

void seedRandomEngine(unsigned seed) {
    VXMath::Instance();
    VXRandomUtility::changeRandomSeed(seed);
}

VXMath::VXMath() {
    VXRandomUtility::initRandomEngine();
}

VXInteger VXMath::rnd(const VXInteger& limit) {
    if (limit <= 0)
        return 0;
    if (limit <= std::numeric_limits<int>::max())
        return VXRandomUtility::getRandomIntValue(0, limit.get() - 1);
    return drawUpTo(limit - 1);
}
