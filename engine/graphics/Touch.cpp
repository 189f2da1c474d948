/*
 * Times a held button's repeats: the first after 0.3 s, then at gaps shrinking from 0.45 s to 0.1
 * s.
 */
#include "engine/graphics/Touch.h"

#include <algorithm>

bool HoldRepeat::advance(float seconds) {
    constexpr float quickening = 0.05f;
    constexpr float shortestInterval = 0.1f;

    m_untilNext -= seconds;
    if (m_untilNext >= 0)
        return false;
    m_interval = std::max(m_interval - quickening, shortestInterval);
    m_untilNext = m_interval;
    return true;
}
