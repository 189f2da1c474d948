#pragma once

#include "engine/core/StateId.h"

#include <vector>

// Numbered countdowns, which each owner names with an enum. They run on the frame time, whatever the battle's speed.
class DelayInfo {
public:
    // Creates the timers, all switched off.
    void setDelayInfo(StateId count);
    void releaseDelayInfo();

    // A negative time switches the timer off.
    void setDelay(StateId index, float seconds, bool on = true);
    void stopDelay(StateId index) { setDelay(index, 0, false); }
    // Refills the timer; it stays on or off.
    void resetDelay(StateId index) { m_timers[index].remaining = m_timers[index].initial; }
    // Counts one frame down. True in every frame from the one in which it runs out until it is refilled.
    bool delayProc(StateId index);

    float getDelay(StateId index) const { return m_timers[index].remaining; }
    float getInitialDelay(StateId index) const { return m_timers[index].initial; }
    bool isDelayOn(StateId index) const { return m_timers[index].on; }
    bool getDoneDelay(StateId index) const { return isDelayOn(index) && getDelay(index) <= 0; }

private:
    struct Timer {
        bool on = false;
        float initial = 0;
        float remaining = 0;
    };

    std::vector<Timer> m_timers;
};
