/*
 * Rolls the random parts of a blow: an attack of 100 with a spread of 20 comes to roughly 80 to
 * 100.
 */
#include "Game/units/DamageInfo.h"

#include "engine/core/VXMath.h"
#include "engine/core/VXRandomUtility.h"

VXInteger DAMAGEINFO::rollAttack() const {
    return m_attack - VXMath::Instance()->rnd(m_attackRange);
}

void DamageResult::raiseZeroToScratch() {
    constexpr int deepestScratch = 10;
    if (damage == 0)
        damage = VXRandomUtility::getRandomIntValue(1, deepestScratch);
}
