/*
 * Wraps the painting of a unit in objects that prepare it when built and finish it when destroyed,
 * so the drawing belongs between the two. Small helpers for rows, motions and clocks go with them.
 */
#include "Game/units/kinds/KindPainting.h"

#include "Game/units/kinds/Street.h"

ScopedPose::ScopedPose(const Player& unit) : ScopedPose(unit, unit.m_scale, unit.m_bFlip, unit.look()) {}

ScopedPose::ScopedPose(const Player& unit, float size, bool flip, int look)
    : m_size(unit.m_graphics, battlefield::map().m_mapScale * size), m_flip(unit.m_graphics, flip),
      m_look(unit.m_graphics, look) {}

KindFrame::KindFrame(Player& unit) : m_unit(unit) {
    unit.setScreenPos();
    unit.procPlayer();
    unit.procBuff();
    unit.preDrawBuff();
}

KindFrame::~KindFrame() {
    m_unit.postDrawBuff();
    m_unit.procMainTainTime();
}

KindLayer::KindLayer(Player& unit, Side side, float size)
    : m_unit(unit), m_size(unit.m_graphics, battlefield::map().m_mapScale * size),
      m_flip(unit.m_graphics->m_aniState.flip) {
    unit.setScreenPos();
    // A unit painted in two layers would otherwise process its buffs twice in a frame.
    if (side == Back)
        unit.procBuff();
    unit.preDrawBuff();
    unit.m_graphics->setAniFlip(unit.m_bFlip);
}

KindLayer::~KindLayer() {
    // The buffs' last drawing step must not be mirrored with the unit.
    m_unit.m_graphics->setAniFlip(false);
    m_unit.postDrawBuff();
}

bool drawRow(Player& unit, int row, VXTicker& clock) {
    return unit.drawAni(unit.m_ani, unit.m_screenPos, row, &clock);
}

void loopRow(Player& unit, int row) {
    // Restarting a ticker that plays once makes the row repeat.
    if (unit.playRow(row))
        unit.m_ticker.reset(VXTicker::once);
}

void skipKnockDown(Player& unit, Motion next) {
    if (unit.m_motion == Motion::Down) {
        // Unlocks the motion first, so the fall can be left before it has played out.
        unit.m_bCanChangeMotion = true;
        unit.setMotion(next);
    }
}

void restartBothClocks(Player& unit, int loopLimit) {
    unit.m_ticker.reset(loopLimit);
    unit.m_subTicker.reset(loopLimit);
}
