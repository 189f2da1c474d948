/*
 * Draws a timer face from back to front, pie, ring and number, so the order of the calls decides
 * what covers what; the caller works out both the sweep and the seconds.
 */
#include "Game/units/Countdown.h"

#include "Game/units/UnitArt.h"
#include "engine/graphics/ScopedState.h"

void drawCountdown(VXGraphics* g, VXAnimationInfo* ani, rt::Vec2 centre, float radius, int sweep, int secondsLeft) {
    constexpr int green = 0x07FF77;
    // Pie slices show even while drawing is off.
    if (g->m_drawEnabled) {
        const ScopedColor color(g, green);
        g->fillArc(centre.x, centre.y, 0, sweep, radius, radius);
    }
    g->drawAniOneObj(ani, centre, hudArt::timerRow, hudArt::timerFrame, hudArt::timerRing);
    g->drawAniOneObjIntUseAniStr(ani, centre, hudArt::timerRow, hudArt::timerFrame, hudArt::timerNumber, secondsLeft);
}
