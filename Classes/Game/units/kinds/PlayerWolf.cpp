/*
 * Plays the death in two parts: first the row in m_aniRow, then an explosion row that strikes with
 * the first skill.
 */
#include "Game/units/kinds/PlayerWolf.h"

#include "Game/units/UnitIds.h"
#include "Game/units/kinds/KindPainting.h"

void PlayerWolf::paint() {
    const KindFrame frame(*this);
    const ScopedPose pose(*this);
    if (isAnyOf(m_motion, Motion::Idle, Motion::Walk, Motion::Attack1, Motion::Attack2, Motion::Stun, Motion::Down,
                Motion::Die, Motion::Skill1, Motion::Gen, Motion::Victory, Motion::Remove))
        drawMotion();
}

void PlayerWolf::drawMotionDie() {
    constexpr int explosionRow = 14;
    if (m_motionStep != DieStep::Falling) {
        if (playRow(explosionRow, AttackIndex::Attack1, &m_skill.front()))
            m_bRemove = true;
    } else if (playRow(m_aniRow)) {
        // The attack info is set for row 14 before that row starts to play with the skill.
        setAttackInfo(AttackIndex::Attack1, explosionRow);
        startStep(DieStep::Fading);
    }
}
