/*
 * Keeps three clocks that each frame advances, and decides from them and the window's state
 * whether the frame is drawn; the setters only change that state, which takes effect at the next
 * decision.
 */
#include "runtime/scene/ShowPace.h"

namespace rt {

void ShowPace::setFocused(bool focused) {
    if (focused && !m_focused)
        redrawDue();
    m_focused = focused;
}

void ShowPace::setScreenAsleep(bool asleep) {
    m_screenAsleep = asleep;
    m_screenLookDue = false;
    m_secondsSinceScreenLook = 0;
}

void ShowPace::touched() {
    m_secondsSinceTouch = 0;
    redrawDue();
}

void ShowPace::redrawDue() {
    m_redrawDue = true;
    m_screenLookDue = true;
}

bool ShowPace::showThisFrame(float elapsedSeconds) {
    m_secondsSinceTouch += elapsedSeconds;
    m_secondsSinceShown += elapsedSeconds;
    m_secondsSinceScreenLook += elapsedSeconds;
    bool show = false;
    // A pending redraw wins even while covered or asleep. Unwatched, with 0.06 s frames, the
    // fourth is shown: 0.24 + 0.03 reaches 0.25.
    if (m_redrawDue)
        show = true;
    else if (m_covered || m_screenAsleep)
        show = false;
    else if (m_focused || m_secondsSinceTouch < touchedLatelySeconds)
        show = true;
    else
        // The frame nearest to the due time, early or late.
        show = m_secondsSinceShown + elapsedSeconds / 2 >= 1 / unwatchedShowsPerSecond;
    if (show) {
        m_redrawDue = false;
        m_secondsSinceShown = 0;
    }
    return show;
}

} // namespace rt
