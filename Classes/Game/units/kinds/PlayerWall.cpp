/*
 * Raises a wall, holds it until m_standTime runs out and then breaks it, while Remove sinks it
 * instead.
 */
#include "Game/units/kinds/PlayerWall.h"

#include "Game/units/UnitIds.h"
#include "Game/units/kinds/KindPainting.h"

namespace {

enum Row { Rise = 0, Stand = 1, Sink = 2, Break = 3 };

} // namespace

void PlayerWall::paint() {
    skipKnockDown(*this);
    const KindFrame frame(*this);
    const ScopedPose pose(*this, m_scale, m_bEnemySide);
    // Counts during the rise as well, so the 10 seconds include it.
    m_standTime -= frameTime();
    if (isAnyOf(m_motion, Motion::Gen, Motion::Die, Motion::Remove)) {
        drawMotion();
        // Returning here keeps a spent timer from cutting the rise short or asking for Die again.
        return;
    }
    drawMotionIdle();
    if (m_standTime < 0)
        setMotion(Motion::Die);
}

void PlayerWall::drawMotionGen() {
    if (playRow(Rise))
        setMotion(Motion::Idle);
}

void PlayerWall::drawMotionIdle() {
    loopRow(*this, Stand);
}

void PlayerWall::drawMotionDie() {
    if (playRow(Break))
        m_bRemove = true;
}

void PlayerWall::drawMotionRemove() {
    if (playRow(Sink))
        m_bRemove = true;
}
