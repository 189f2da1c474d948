/*
 * Gives the unit a second attack that leaps past a chosen opponent. The attack plays consecutive
 * rows, one for each value of m_motionStep; the leap comes when the opening row ends, so the next
 * row already plays at the landing place. Without a target the attack goes on from where the unit
 * stands.
 */
#include "Game/units/kinds/PlayerPierrot.h"

#include "Game/units/UnitRows.h"
#include "Game/units/kinds/Street.h"

void PlayerPierrot::drawMotionAttack_2() {
    const int openingRow = kind() == DataKind::Army ? int{soldierRow::attack2Open} : zombieRow::attack2Open;
    if (playRow(openingRow + m_motionStep)) {
        if (m_motionStep == AttackStep::Opening)
            jump();
        if (m_motionStep == AttackStep::Closing) {
            setMotion(Motion::Walk);
        } else {
            // Cleared for each new step, so that its row can hit again.
            resetAttackInfo(AttackIndex::Attack2);
            startStep(m_motionStep + 1);
        }
    }
    setMove();
}

void PlayerPierrot::pickTarget() {
    constexpr int firstChance = 20;
    constexpr int chanceStep = 10;
    constexpr int passes = 10;
    m_attackTarget = nullptr;
    const HITRECT* reach = area(AreaType::Attack2Reach);
    for (int pass = 0; reach && pass < passes && !m_attackTarget; ++pass) {
        for (Player* opponent : opponents()) {
            // The chance is 20 percent in the first pass and grows by 10, reaching 100 in the
            // ninth, so an opponent within reach is found in the end. A pass is not cut short: a
            // later success replaces an earlier one.
            if (opponent != this && opponent->canHit() && reaches(*reach, *opponent) &&
                street::rollPercent(firstChance + chanceStep * pass))
                m_attackTarget = opponent;
        }
    }
}

void PlayerPierrot::jump() {
    constexpr float landingDistance = 200;
    constexpr float edgeMargin = 100;
    pickTarget();
    if (!m_attackTarget)
        return;
    const float mapWidth = battlefield::map().m_mapWidth;
    // Lands beyond the target in the direction it faces. At a scale of 1 on a map 3000 wide, a
    // target at 2900 gives 3100, which is off the map and becomes 2900.
    m_pos.x = m_attackTarget->m_pos.x + street::scaled(m_bFlip ? -landingDistance : landingDistance);
    if (m_pos.x > mapWidth)
        m_pos.x = mapWidth - street::scaled(edgeMargin);
    else if (m_pos.x < 0)
        m_pos.x = street::scaled(edgeMargin);
}
