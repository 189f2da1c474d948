/*
 * Draws a wall in a back and a front half and decides when it falls. Until then checkDestory()
 * waits for a crowd or for the time in view to run out; afterwards collapse() plays the fall and
 * takes the wall off both blocker lists. m_collapseTime serves both phases, first as time in view
 * and then as the delay before the way is open.
 */
#include "Game/units/kinds/PlayerZombieWall.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { StandFront = 0, StandBack = 1, CollapseFront = 7, CollapseBack = 8 };

constexpr float secondsInView = 5;
constexpr int mostZombiesHeld = 10;
constexpr float crowdDepth = 100;

} // namespace

void PlayerZombieWall::setMotion(Motion motion) {
    m_motion = motion;
    restartBothClocks(*this, isDying() ? VXTicker::once : VXTicker::endless);
}

void PlayerZombieWall::prePaint() {
    const KindLayer layer(*this, KindLayer::Back);
    drawRow(*this, isDying() ? CollapseBack : StandBack, m_ticker);
}

void PlayerZombieWall::postPaint() {
    const KindLayer layer(*this, KindLayer::Front);
    if (isDying()) {
        collapse();
    } else {
        drawRow(*this, StandFront, m_subTicker);
        checkDestory();
    }
}

void PlayerZombieWall::collapse() {
    m_collapseTime -= frameTime();
    if (m_collapseTime < 0) {
        std::erase(battlefield::units().m_enemyBlockers, this);
        std::erase(battlefield::units().m_myBlockers, this);
    }
    if (drawRow(*this, CollapseFront, m_subTicker))
        m_bRemove = true;
}

void PlayerZombieWall::checkDestory() {
    if (!battlefield::battle().isPlaying())
        return;
    if (isCrowded())
        setMotion(Motion::Die);

    if (m_isOnScreen) {
        m_collapseTime -= frameTime();
        if (m_collapseTime < 0) {
            setMotion(Motion::Die);
            // Zero lets collapse() clear the blockers as soon as time passes, without waiting for
            // the fall to be drawn to its end.
            m_collapseTime = 0;
        }
    } else if (m_screenPos.x > 0 && m_screenPos.x < m_graphics->m_width) {
        m_isOnScreen = true;
        m_collapseTime = secondsInView;
    }
}

bool PlayerZombieWall::isCrowded() const {
    HITRECT crowd = body();
    // The width grows but the left edge stays, so the extra depth lies on the right.
    crowd.width += street::scaled(crowdDepth);
    const auto isInCrowd = [&](const Player* enemy) { return street::covers(crowd, m_pos.x, enemy->m_pos.x); };
    // Ten zombies are held; the eleventh brings it down.
    return std::ranges::count_if(battlefield::units().enemies(), isInCrowd) > mostZombiesHeld;
}
