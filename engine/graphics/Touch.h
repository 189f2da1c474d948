#pragma once

#include "runtime/Geometry.h"

enum class TouchKind { None = -1, Press, Release, Move };

// A hit point that no button contains.
inline constexpr rt::Vec2 missedHitPoint{-99999, -99999};

// A point on an edge lies outside.
constexpr bool isInside(rt::Vec2 point, const rt::Rect& area) {
    return point.x > area.x && point.x < area.x + area.width && point.y > area.y && point.y < area.y + area.height;
}

// The latest touch event. A press or a move stays recorded from frame to frame; a release is handled once.
struct TouchRecord {
    TouchKind kind = TouchKind::None;
    rt::Vec2 point;
    rt::Vec2 lastScrollPoint;
};

// The quickening beat of a held repeat button; every press starts a new one.
class HoldRepeat {
public:
    // True when a repeat is due.
    bool advance(float seconds);

    bool hasFired() const { return m_fired; }
    void markFired() { m_fired = true; }

private:
    static constexpr float firstDelay = 0.3f;
    static constexpr float firstInterval = 0.5f;

    float m_untilNext = firstDelay;
    float m_interval = firstInterval;
    bool m_fired = false;
};
