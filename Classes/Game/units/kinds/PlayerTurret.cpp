/*
 * Runs a gun that watches, winds up, fires and recovers. The end of the watch row asks canAttack()
 * for the next motion; reload() asks again after the firing row, so a gun that can still attack
 * fires on without winding up anew.
 */
#include "Game/units/kinds/PlayerTurret.h"

#include "Game/units/UnitIds.h"
#include "Game/units/kinds/KindPainting.h"
#include "content/art/army_turret/turret.h"

namespace {

namespace turret = art::armyTurret;

enum Row {
    Watch = turret::idle::row,
    WindUp = turret::aim::row,
    Fire = turret::fire::row,
    Recover = turret::recover::row,
    Break = turret::destroyed::row,
};

constexpr float extraSize = 1.2f;

} // namespace

void PlayerTurret::paint() {
    // Must come before the pose, which is given the turned flag; the old value returns when
    // paint() ends.
    const ScopedValue turned(m_bFlip, !m_bFlip);
    skipKnockDown(*this);
    const KindFrame frame(*this);
    const ScopedPose pose(*this, m_scale * extraSize, m_bFlip);
    if (isAnyOf(m_motion, Motion::Attack1, Motion::Die))
        drawMotion();
    else
        drawMotionIdle();
}

void PlayerTurret::drawMotionIdle() {
    if (playRow(Watch))
        setMotion(canAttack());
}

void PlayerTurret::drawMotionAttack_1() {
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(WindUp)) {
            startStep(AttackStep::Strike);
            resetAttackInfo(AttackIndex::Attack1);
        }
        break;
    case AttackStep::Strike:
        if (playRow(Fire, AttackIndex::Attack1, &m_skill.front()))
            reload();
        break;
    case AttackStep::Closing:
        if (playRow(Recover))
            setMotion(Motion::Idle);
        break;
    }
}

void PlayerTurret::reload() {
    resetAttackInfo(AttackIndex::Attack1);
    m_searchDelay = 0;
    m_nextMotion = canAttack();
    // If the answer is the attack already running, the firing row repeats; otherwise the gun
    // recovers and goes idle.
    startStep(m_nextMotion == m_motion ? AttackStep::Strike : AttackStep::Closing);
}

void PlayerTurret::drawMotionDie() {
    if (playRow(Break))
        m_bRemove = true;
}
