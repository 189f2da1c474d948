/*
 * Backs the boss away while it walks and while it idles, and lets either motion break off into an
 * attack. Both handlers play their row, call setMoveWalk() and ask for the next motion.
 */
#include "Game/units/kinds/PlayerBossMetroEscape.h"

#include "Game/units/UnitRows.h"
#include "Game/units/kinds/Street.h"

void PlayerBossMetroEscape::drawMotionWalk() {
    playRow(zombieRow::walk);
    setMoveWalk();
    if (const Motion next = canAttack(); !isAnyOf(next, Motion::None, Motion::Walk))
        setMotion(next);
}

void PlayerBossMetroEscape::drawMotionIdle() {
    const bool ended = playRow(zombieRow::idle);
    if (ended)
        m_ticker.reset(VXTicker::once);
    // Without auto-move an attack is looked for every frame; with it, only when the idle row has
    // ended.
    if (!m_bAutoMove) {
        m_searchDelay = 0;
        if (const Motion next = canAttack(); !isAnyOf(next, Motion::None, Motion::Idle, Motion::Walk))
            setMotion(next);
    } else if (const Motion next = ended ? searchWhileIdle() : Motion::None; next != Motion::None) {
        setMotion(next);
    }
    setMoveWalk();
}

void PlayerBossMetroEscape::setMoveWalk() {
    constexpr float step = -50;
    constexpr float pace = 1.5f;
    if (!battlefield::isFighting() || m_graphics->getAniPause() ||
        m_pos.x >= battlefield::map().m_mapWidth - m_graphics->m_width)
        return;
    // The negative step moves it against its heading: flipped, with a walk speed of 1 and no other
    // factors, -50 * 1.5 * -1 gives +75 a second.
    const float heading = m_graphics->m_aniState.flip ? -1 : 1;
    const float speed = m_walkSpeed * m_buffFactor[BuffType::MoveSpeed] * loadScale() * step * pace;
    setPos(m_pos.x + frameTime() * speed * heading, m_pos.y);
}
