#pragma once

#include "Game/units/Battlefield.h"
#include "engine/graphics/VXAnimationInfo.h"

// The lane as the unit owner's sources see it. The camera is loaded before the first spawn.

inline MapView& camera() {
    return battlefield::map();
}

inline float laneHeight() {
    return camera().m_laneBottom - camera().m_laneTop;
}

inline rt::Vec2 mainHeroStart() {
    constexpr float startX = 300;
    return {startX * (camera().m_mapAni ? camera().m_mapAni->scale : 1), camera().m_laneCenter};
}
