/*
 * Eases the map's position and zoom towards their targets and keeps the map's edges outside the
 * view. Touches change only the targets and the gesture; advance moves the real values a step each
 * frame.
 */
#include "Game/screens/worldMap/MapView.h"

#include <algorithm>
#include <cmath>

namespace {

void stopAtEdges(float& position, float& target, float least, float most) {
    // The upper bound wins if the bounds cross, as when the map is smaller than the view. The
    // target stops too, or it would keep pulling outwards.
    const float inside = std::min(std::max(position, least), most);
    if (inside != position)
        position = target = inside;
}

} // namespace

MapView::MapView(const rt::Rect& view, const rt::Rect& map)
    : m_view(view), m_map(map), m_origin(centre()), m_target(centre()) {}

void MapView::advance(float seconds) {
    constexpr float zoomEase = 2;
    constexpr float panEase = 3.6f;
    m_zoom += (m_targetZoom - m_zoom) * seconds * zoomEase;
    m_origin = m_origin + (m_target - m_origin) * (seconds * panEase);
    keepViewCovered();
}

void MapView::keepViewCovered() {
    // A view from 0 to 1000 over a map from 0 to 1500 at zoom 1 lets the origin run from -500 to
    // 0.
    stopAtEdges(m_origin.x, m_target.x, m_view.x + m_view.width - (m_map.x + m_map.width) * m_zoom,
                m_view.x - m_map.x * m_zoom);
    stopAtEdges(m_origin.y, m_target.y, m_view.y + m_view.height - (m_map.y + m_map.height) * m_zoom,
                m_view.y - m_map.y * m_zoom);
}

void MapView::press(rt::Vec2 point, int finger) {
    if (finger < 0 || finger >= std::ssize(m_fingers))
        return;
    m_fingers[finger] = point;
    m_gesture = finger == 0 ? Gesture::Drag : Gesture::Pinch;
    m_pinchDistance = fingerDistance();
}

void MapView::move(rt::Vec2 point, int finger) {
    constexpr float dragFactor = 2;
    constexpr float pixelsPerZoom = 100;

    if (finger < 0 || finger >= std::ssize(m_fingers))
        return;
    if (m_gesture == Gesture::Drag && finger == 0) {
        m_target = m_target + (point - m_fingers[0]) * dragFactor;
    } else if (m_gesture == Gesture::Pinch) {
        const float distance = fingerDistance();
        // Spreading the fingers by 30 pixels adds 0.3 to the target zoom.
        m_targetZoom = std::clamp(m_targetZoom + (distance - m_pinchDistance) / pixelsPerZoom, leastZoom, mostZoom);
        m_pinchDistance = distance;
    }
    m_fingers[finger] = point;
}

void MapView::release() {
    // Lifting one finger of a pinch leaves a drag.
    m_gesture = m_gesture == Gesture::Pinch ? Gesture::Drag : Gesture::None;
}

float MapView::fingerDistance() const {
    const rt::Vec2 apart = m_fingers[1] - m_fingers[0];
    return std::hypot(apart.x, apart.y);
}
