/*
 * Drops a stone that hits while it falls, then blocks the way until it breaks. The back layer runs
 * on m_ticker and the front on m_subTicker; the front also drives the changes of state.
 */
#include "Game/units/kinds/PlayerDropStone.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { LieFront = 0, LieBack = 1, FallFront = 5, FallBack = 6, BreakFront = 7, BreakBack = 8 };

} // namespace

void PlayerDropStone::setMotion(Motion motion) {
    if (isDying())
        return;
    m_motion = motion;
    // Both clocks restart together to keep the two halves in step.
    restartBothClocks(*this, isAnyOf(motion, Motion::Gen, Motion::Die) ? VXTicker::once : VXTicker::endless);
    if (motion == Motion::Gen)
        m_bUntargetable = true;
    else if (motion == Motion::Die)
        battlefield::units().checkTarget(this);
}

void PlayerDropStone::prePaint() {
    const KindLayer layer(*this, KindLayer::Back);
    drawRow(*this, m_motion == Motion::Gen ? FallBack : isDying() ? BreakBack : LieBack, m_ticker);
}

void PlayerDropStone::postPaint() {
    const KindLayer layer(*this, KindLayer::Front);
    if (m_motion == Motion::Gen)
        fall();
    else if (!isDying())
        drawRow(*this, LieFront, m_subTicker);
    else if (drawRow(*this, BreakFront, m_subTicker))
        m_bRemove = true;
}

void PlayerDropStone::fall() {
    // drawRow() does not touch m_aniRow, so the falling row is set by hand for the hit check.
    m_aniRow = FallFront;
    checkHit(AttackIndex::Attack1, &m_skill.front());
    if (drawRow(*this, FallFront, m_subTicker)) {
        setMotion(Motion::Idle);
        // Only a stone that has landed can be targeted and counts as a blocker.
        m_bUntargetable = false;
        battlefield::units().m_enemyBlockers.push_back(this);
    }
}
