#pragma once

#include "runtime/Geometry.h"

#include <array>

// Where the world map lies under the screen, and how large. One finger drags it and two zoom it.
class MapView {
public:
    MapView() = default;
    // The map's rectangle is relative to its origin, at zoom 1. It starts close up, and zooms out.
    MapView(const rt::Rect& view, const rt::Rect& map);

    void advance(float seconds);
    void press(rt::Vec2 point, int finger);
    void move(rt::Vec2 point, int finger);
    void release();
    // The place is relative to the map's origin, at zoom 1.
    void centreOn(rt::Vec2 place) { m_target = centre() - place * m_zoom; }

    const rt::Rect& view() const { return m_view; }
    rt::Vec2 centre() const { return {m_view.x + m_view.width / 2, m_view.y + m_view.height / 2}; }
    rt::Vec2 origin() const { return m_origin; }
    float zoom() const { return m_zoom; }

private:
    static constexpr float leastZoom = 0.7f;
    static constexpr float mostZoom = 1.5f;

    enum class Gesture { None, Drag, Pinch };

    float fingerDistance() const;
    void keepViewCovered();

    rt::Rect m_view;
    rt::Rect m_map;
    rt::Vec2 m_origin;
    rt::Vec2 m_target;
    float m_zoom = mostZoom;
    float m_targetZoom = 1;
    Gesture m_gesture = Gesture::None;
    std::array<rt::Vec2, 2> m_fingers{};
    float m_pinchDistance = 0;
};
