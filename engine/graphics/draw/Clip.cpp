/*
 * Keeps the clip rectangle and hands it to the layer only when something is submitted. setClip
 * cuts it to the screen, setClip2 narrows the current one without replacing the saved one, and
 * recoverClip returns to the saved one.
 */
#include "engine/graphics/VXGraphics.h"

#include "runtime/scene/Scene.h"

void VXGraphics::setClip(float x, float y, float width, float height, bool remember) {
    if (remember)
        m_savedClip = {x, y, width, height};
    m_clip = {.left = std::max(x, 0.0f),
              .top = std::max(y, 0.0f),
              .right = std::clamp(x + width, 0.0f, m_width),
              .bottom = std::clamp(y + height, 0.0f, m_height)};
    m_engineClip = m_clip.rect();
    // The layer's y runs from the bottom: on a height of 800, a clip bottom of 300 gives 500.
    m_engineClip.y = m_height - m_clip.bottom;
    m_clipPending = true;
}

void VXGraphics::setClip2(float x, float y, float width, float height) {
    const float left = std::max(x, m_clip.left);
    const float top = std::max(y, m_clip.top);
    const float right = std::min(x + width, m_clip.right);
    // An area wholly above the clip ends at top, giving height 0 and not a negative one.
    const float bottom = std::min(y < top ? std::max(y + height, top) : y + height, m_clip.bottom);
    setClip(left, top, right - left, bottom - top, false);
}

void VXGraphics::reSetClip() {
    setClip(0, 0, m_width, m_height, true);
}

void VXGraphics::recoverClip() {
    setClip(m_savedClip.x, m_savedClip.y, m_savedClip.width, m_savedClip.height, false);
}

void VXGraphics::applyPendingClip() {
    if (!m_clipPending)
        return;
    m_layer->setClip(m_engineClip, m_drawOrder);
    m_clipPending = false;
}
