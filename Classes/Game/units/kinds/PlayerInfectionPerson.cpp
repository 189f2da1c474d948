/*
 * Drives a bitten citizen from standing to running as soon as the battle is playing, and turns its
 * death into a new enemy. paint picks the motion; walking moves it through its own setMove, and
 * the end of the death row adds the zombie where the citizen fell.
 */
#include "Game/units/kinds/PlayerInfectionPerson.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { Run = 1, Turn = 11 };

} // namespace

void PlayerInfectionPerson::paint() {
    const KindFrame frame(*this);
    const ScopedPose pose(*this, m_scale, false, look());
    switch (m_motion) {
    case Motion::Idle:
    case Motion::Victory:
        drawMotionIdle();
        if (battlefield::battle().isPlaying())
            setMotion(Motion::Walk);
        break;
    case Motion::Down: drawMotionDown(); break;
    case Motion::Die: drawMotionDie(); break;
    default:
        drawMotionWalk();
        drawHelp(m_screenPos);
        break;
    }
}

void PlayerInfectionPerson::drawMotionWalk() {
    playRow(Run);
    setMove();
}

void PlayerInfectionPerson::setMove() {
    // Replaces the inherited movement with a plain step along the street: y stays as it is, and no
    // target is looked for.
    setPos(m_pos.x + walkDistance(m_walkSpeed), m_pos.y);
}

void PlayerInfectionPerson::drawMotionDie() {
    if (playRow(Turn)) {
        // The enemy is added in the frame that marks the citizen for removal, so one takes the
        // other's place without a gap.
        street::addStageEnemy(id() == unitId::secondInfectedCitizen ? unitId::burrower : unitId::turnedCitizen, m_pos);
        m_bRemove = true;
    }
}
