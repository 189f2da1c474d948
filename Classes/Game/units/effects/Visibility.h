#pragma once

#include "engine/graphics/VXGraphics.h"

// Whether something at that x of the screen could be seen or should be heard.
inline bool isNearScreen(float screenX) {
    constexpr float margin = 200;
    return screenX >= -margin && screenX <= VXGraphics::Instance()->m_width + margin;
}
