#pragma once

namespace rt {

// How often the window rasterises and shows a frame. The game steps every frame whatever this says, so the battle's
// pace, every timer and all that the game reads stay the same; only pictures nobody could see are left undrawn.
// Every frame is shown while the window has the focus or was touched lately, a few a second while it sits unwatched
// beside other windows, and none while the desktop says that it is covered or that the screen is blanked or locked.
class ShowPace {
public:
    // Since the last input, a window without the focus still draws every frame for this long.
    static constexpr float touchedLatelySeconds = 10;
    // Enough for a glance at a window beside the one in use to find the battle moving.
    static constexpr float unwatchedShowsPerSecond = 4;
    // Between looks at whether the screen is blanked or locked, which asks the display server.
    static constexpr float screenLookSeconds = 1;

    void setFocused(bool focused);
    void setCovered(bool covered) { m_covered = covered; }
    // Whether to look now whether the screen is blanked or locked: every so often, and at once after input, focus or
    // an expose, any of which may have woken it, so that every frame is shown again from the next one on.
    bool screenLookDue() const { return m_screenLookDue || m_secondsSinceScreenLook >= screenLookSeconds; }
    void setScreenAsleep(bool asleep);
    // Input: the next frame is shown, and so is every frame while the window counts as touched lately.
    void touched();
    // The desktop lost what the window showed, as on an expose: the next frame is shown.
    void redrawDue();

    // Once a frame, with the seconds it took: whether to show it.
    bool showThisFrame(float elapsedSeconds);

private:
    bool m_focused = true;
    bool m_covered = false;
    bool m_screenAsleep = false;
    bool m_redrawDue = true;
    bool m_screenLookDue = true;
    float m_secondsSinceScreenLook = 0;
    float m_secondsSinceTouch = 0;
    float m_secondsSinceShown = 0;
};

} // namespace rt
