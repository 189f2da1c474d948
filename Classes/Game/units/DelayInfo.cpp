/*
 * Counts frame time off numbered timers; setDelayInfo has to create them first, since no index is
 * checked.
 */
#include "Game/units/DelayInfo.h"

#include "engine/graphics/VXGraphics.h"

void DelayInfo::setDelayInfo(StateId count) {
    m_timers.assign(count, {});
}

void DelayInfo::releaseDelayInfo() {
    m_timers = {};
}

void DelayInfo::setDelay(StateId index, float seconds, bool on) {
    m_timers[index] = {.on = on && seconds >= 0, .initial = seconds, .remaining = seconds};
}

bool DelayInfo::delayProc(StateId index) {
    Timer& timer = m_timers[index];
    if (!timer.on)
        return false;
    timer.remaining -= VXGraphics::Instance()->m_deltaTime;
    if (timer.remaining >= 0)
        return false;
    // Held at 0, the timer drops below it again in the next frame, and so keeps returning true.
    timer.remaining = 0;
    return true;
}
