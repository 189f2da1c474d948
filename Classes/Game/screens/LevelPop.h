#pragma once

#include "Game/data/units/UnitStat.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <array>

class Stat;

// How a list's row answers a bought level: it swells for a moment, and light bursts over its icons.
class LevelPop {
public:
    // The subject is the row's unit or research. It is only ever compared.
    void start(const Stat& subject);
    void stop() { m_subject = nullptr; }

    // Once a frame for each row: the size to draw it at.
    float rowSize(const Stat& subject);
    // Over each of a row's icons. The pop is over when a burst has ended.
    void drawBurst(const Stat& subject, rt::Vec2 point, int icon = 0);

private:
    const Stat* m_subject = nullptr;
    float m_swelling = 0;
    std::array<VXTicker, gradeCount> m_tickers;
};
