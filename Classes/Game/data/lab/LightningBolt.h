#pragma once

#include "runtime/Geometry.h"

// The arc that crackles between two zombies on their way to an automatic merge.
class LightningBolt {
public:
    LightningBolt(rt::Vec2 from, rt::Vec2 to) : m_from(from), m_to(to) {}

    // Advances the flash, and draws it while visible.
    void draw();

    rt::Vec2 m_from;
    rt::Vec2 m_to;
    bool m_visible = false;

private:
    float m_age = 0;
};
