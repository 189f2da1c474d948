#include "runtime/scene/ShowPace.h"

namespace rt {

void ShowPace::setFocused(bool focused) {
    if (focused && !m_focused)
        m_redrawDue = true;
    m_focused = focused;
}

void ShowPace::touched() {
    m_secondsSinceTouch = 0;
    m_redrawDue = true;
}

bool ShowPace::showThisFrame(float elapsedSeconds) {
    m_secondsSinceTouch += elapsedSeconds;
    m_secondsSinceShown += elapsedSeconds;
    bool show = false;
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
