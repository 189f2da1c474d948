/*
 * Draws the back half of a gate in prePaint() and the front half in postPaint(), and keeps
 * m_subGate pointing at a gate that has risen. An inactive gate checks in postPaint() whether to
 * rise; finishRising() then makes it targetable and claims m_subGate if that is free, and dying
 * passes it on.
 */
#include "Game/units/kinds/PlayerSubZombieGate.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { StandFront = 0, StandBack = 1, RiseFront = 2, RiseBack = 3, CollapseFront = 4, CollapseBack = 5 };

} // namespace

void PlayerSubZombieGate::setMotion(Motion motion) {
    // Die and Remove are final, and repeating the current motion would restart its animation.
    if (isAnyOf(m_motion, motion, Motion::Die, Motion::Remove))
        return;
    m_motion = motion;
    // The two halves run on separate clocks, so both restart together to stay in step.
    restartBothClocks(*this, isAnyOf(motion, Motion::Gen, Motion::Die) ? VXTicker::once : VXTicker::endless);
    if (isDying() && battlefield::units().m_subGate == this)
        handOver();
}

void PlayerSubZombieGate::handOver() {
    PlayerManager& units = battlefield::units();
    const auto enemies = units.enemies();
    const auto next = std::ranges::find_if(enemies, [this](const Player* enemy) {
        const auto* gate = dynamic_cast<const PlayerSubZombieGate*>(enemy);
        return gate && gate != this && gate->m_isActive;
    });
    units.m_subGate = next != enemies.end() ? *next : nullptr;
}

void PlayerSubZombieGate::prePaint() {
    const KindLayer layer(*this, KindLayer::Back);
    if (m_isActive)
        drawRow(*this, m_motion == Motion::Gen ? RiseBack : isDying() ? CollapseBack : StandBack, m_subTicker);
}

void PlayerSubZombieGate::postPaint() {
    const KindLayer layer(*this, KindLayer::Front);
    if (!m_isActive) {
        riseWhenSeen();
    } else if (m_motion == Motion::Gen) {
        if (playRow(RiseFront))
            finishRising();
    } else if (isDying()) {
        if (playRow(CollapseFront))
            m_bRemove = true;
    } else {
        playRow(StandFront);
    }
}

void PlayerSubZombieGate::riseWhenSeen() {
    if (m_screenPos.x < m_graphics->m_width && !battlefield::units().m_subGate && battlefield::battle().isPlaying()) {
        m_isActive = true;
        setMotion(Motion::Gen);
    }
}

void PlayerSubZombieGate::finishRising() {
    setMotion(Motion::Idle);
    m_bUntargetable = false;
    // Several gates may be rising at once, since the slot is filled here and not at the start; the
    // first to finish takes it.
    if (!battlefield::units().m_subGate)
        battlefield::units().m_subGate = this;
}
