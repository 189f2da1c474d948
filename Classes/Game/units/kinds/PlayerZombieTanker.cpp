/*
 * Splits the attack into a wind-up and a swing that has no end of its own: drawMotionAttack_1()
 * never asks for another motion. Motions other than walking, attacking, dying and removal are
 * painted as idle.
 */
#include "Game/units/kinds/PlayerZombieTanker.h"

#include "Game/units/UnitIds.h"
#include "Game/units/kinds/KindPainting.h"

namespace {

struct Rows {
    int windUp = 0;
    int swing = 0;
    int die = 0;
};

constexpr Rows rowsOf(int look) {
    // Looks other than 0 share the second set, so a further look with its own rows needs a new
    // case here.
    return look == 0 ? Rows{.windUp = 4, .swing = 5, .die = 7} : Rows{.windUp = 8, .swing = 9, .die = 10};
}

} // namespace

void PlayerZombieTanker::paint() {
    skipKnockDown(*this, Motion::Walk);
    const KindFrame frame(*this);
    const ScopedPose pose(*this, m_scale, !m_bEnemySide, look());
    if (isAnyOf(m_motion, Motion::Walk, Motion::Attack1, Motion::Die, Motion::Remove))
        drawMotion();
    else
        drawMotionIdle();
}

void PlayerZombieTanker::drawMotionAttack_1() {
    const Rows rows = rowsOf(look());
    if (m_motionStep == AttackStep::Opening) {
        if (playRow(rows.windUp)) {
            m_motionStep = AttackStep::Strike;
            // The clock has to loop, since the swing row is played over and over in this step.
            m_ticker.reset(VXTicker::endless);
            resetAttackInfo(AttackIndex::Attack1);
        }
    } else if (playRow(rows.swing, AttackIndex::Attack1, &m_skill.front())) {
        resetAttackInfo(AttackIndex::Attack1);
    }
}

void PlayerZombieTanker::drawMotionDie() {
    if (playRow(rowsOf(look()).die))
        m_bRemove = true;
}
