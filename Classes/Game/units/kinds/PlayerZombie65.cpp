/*
 * Runs the second attack as opening, strike and closing, moving on in each frame and shielded
 * while the opening row plays.
 */
#include "Game/units/kinds/PlayerZombie65.h"

#include "Game/units/UnitRows.h"
#include "engine/graphics/ScopedState.h"

void PlayerZombie65::drawMotionAttack_2() {
    // The step is added to the row, so the three rows must lie one after another in step order.
    const int row = (kind() == DataKind::Army ? int{soldierRow::attack2Open} : zombieRow::attack2Open) + m_motionStep;
    const SkillInfo* skill = &m_skill[subKind() == ArmySubKind::Zombie ? 0 : 1];
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        // The shield lasts to the end of this if, its body included.
        if (const ScopedValue shielded(m_bInvulnerable, true); playRow(row, AttackIndex::Attack2Open, skill)) {
            startStep(AttackStep::Strike);
            resetAttackInfo(AttackIndex::Attack2);
        }
        break;
    case AttackStep::Strike:
        if (playRow(row, AttackIndex::Attack2, skill))
            chooseNextAttack(AttackIndex::Attack2);
        break;
    case AttackStep::Closing:
        if (playRow(row))
            setMotion(Motion::Walk);
        break;
    }
    setMove();
}
