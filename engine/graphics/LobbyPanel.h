#pragma once

#include "runtime/Geometry.h"

// The panel that holds the lobby's menus. The player raises it over the battle or lowers it to watch.
class LobbyPanel {
public:
    // Puts the panel where the player left it, without a slide.
    void init(float centerX, float screenHeight, float loweredY);
    // The next init finds it lowered.
    static void rememberLowered();
    // Remembers the other side and slides there, always from the far end.
    void toggle();
    // Returns how far the panel moved down.
    float advance(float seconds);

    bool isRaised() const { return m_raised; }
    bool isSliding() const { return m_sliding; }
    // y is how far the panel is pushed down: 0 when raised.
    const rt::Vec2& position() const { return m_position; }
    rt::Vec2 target() const { return m_target; }
    rt::Vec2 loweredReference() const { return m_loweredReference; }
    rt::Vec2 middleReference() const { return m_middleReference; }

private:
    rt::Vec2 m_loweredReference;
    rt::Vec2 m_middleReference;
    rt::Vec2 m_position;
    rt::Vec2 m_target;
    float m_slideTimeLeft = 0;
    bool m_sliding = false;
    bool m_raised = false;
};
