/*
 * Keeps buffs and lifetime running while drawing nothing itself, and offers charge and discharge
 * as the two halves of a repeating attack.
 */
#include "Game/units/kinds/ChargingZone.h"

#include "Game/units/kinds/KindPainting.h"

void ChargingZone::paint() {
    procBuff();
    procMainTainTime();
}

bool ChargingZone::charge() {
    if (!delayProc(UnitTimer::Attack1))
        return false;
    resetDelay(UnitTimer::Attack1);
    setMotion(Motion::Attack1);
    resetAttackInfo(AttackIndex::Attack1);
    return true;
}

bool ChargingZone::discharge(VXTicker& clock) {
    m_aniRow = dischargeRow;
    // Needs at least one skill, since the hits use the first.
    checkHit(AttackIndex::Attack1, &m_skill.front());
    if (!drawRow(*this, dischargeRow, clock))
        return false;
    resetAttackInfo(AttackIndex::Attack1);
    m_searchDelay = 0;
    clock.reset(VXTicker::once);
    return true;
}
