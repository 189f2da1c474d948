/*
 * Draws the rescue countdown beside a unit and its mark on the mini-map, both from the unit's
 * current position and with the HUD art.
 */
#include "Game/units/kinds/Rescue.h"

#include "Game/units/Countdown.h"
#include "Game/units/UnitArt.h"
#include "Game/units/kinds/Street.h"
#include "engine/graphics/ScopedState.h"

void drawRescueGauge(const Player& unit, float secondsLeft, float secondsInAll) {
    constexpr rt::Vec2 offset{100, -170};
    constexpr float radius = 35;
    constexpr float fullCircle = 360;

    VXGraphics* g = unit.m_graphics;
    const float size = unit.loadScale() * g->m_aniState.size;
    const rt::Vec2 centre = unit.m_screenPos + offset * size;
    const ScopedFlip readable(g, false);
    // With 5 of 20 seconds left the sweep is 90 degrees. secondsInAll is the divisor and must be
    // above zero.
    const int sweep = static_cast<int>(secondsLeft * fullCircle / secondsInAll);
    drawCountdown(g, battlefield::hudAni(), centre, radius * size, sweep, static_cast<int>(secondsLeft));
}

void drawRescueMarker(const Player& unit) {
    const BattlefieldLink& battle = battlefield::battle();
    const HITRECT* strip = battle.miniMap();
    const float mapWidth = battlefield::map().m_mapWidth;
    if (unit.isDying() || !strip || mapWidth <= 0)
        return;
    VXGraphics* g = unit.m_graphics;
    // Clamping keeps the mark on the strip: x = 1500 on a map of 6000 gives 0.25, and x = -50
    // gives 0.
    const float progress = std::clamp(unit.m_pos.x, 0.0f, mapWidth) / mapWidth;
    const rt::Vec2 point{progress * strip->width + strip->x + g->m_centerX, strip->centerY + battle.headerOffset()};
    g->drawAniOneFrame(battle.hudAni(), point, hudArt::miniMapRow, hudArt::rescueMarker);
}
