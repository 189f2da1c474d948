#pragma once

#include "runtime/Geometry.h"

struct VXAnimationInfo;

// What units read of the battle's map and camera to place and draw themselves. The battle's map is one, and keeps
// these up to date.
struct MapView {
    float m_mapWidth = 0;
    float m_mapHalfHeight = 0;
    float m_laneTop = 0;
    float m_laneCenter = 0;
    float m_laneBottom = 0;

    rt::Vec2 m_mapPos; // the world point at the centre of the screen, a little below its top
    float m_mapScale = 1;
    float m_loadScale = 1;
    rt::Vec2 m_drawOffset; // where the world's origin is on the screen
    VXAnimationInfo* m_mapAni = nullptr;

    rt::Vec2 toScreen(rt::Vec2 world) const { return world * m_mapScale + m_drawOffset; }
};
