/*
 * Adds a repeating gust to the second attack; other motions are painted as usual. The gust has its
 * own timer, which runs only during that attack.
 */
#include "Game/units/kinds/PlayerFanZombie.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

void PlayerFanZombie::paint() {
    const KindFrame frame(*this);
    const ScopedPose pose(*this);
    if (m_motion == Motion::Attack2) {
        drawMotionAttack_2();
        drawFanAttack();
    } else if (isAnyOf(m_motion, Motion::Idle, Motion::Walk, Motion::Attack1, Motion::Stun, Motion::Down, Motion::Die,
                       Motion::Gen, Motion::Victory, Motion::Remove)) {
        drawMotion();
    }
}

void PlayerFanZombie::drawFanAttack() {
    constexpr float blowDistance = 200;
    constexpr float blowSeconds = 5;
    m_fanTime -= frameTime();
    if (m_fanTime >= 0)
        return;
    // Restarted before the reach is looked up, so a unit without that area also waits a full
    // interval before trying again.
    m_fanTime = m_fanInterval;

    const HITRECT* blast = area(AreaType::Attack1Reach);
    if (!blast)
        return;
    for (Player* opponent : opponents()) {
        if (reaches(*blast, *opponent))
            opponent->setKnockBackForced(street::scaled(blowDistance), blowSeconds);
    }
}
