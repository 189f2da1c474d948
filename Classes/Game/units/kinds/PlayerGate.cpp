/*
 * Paints the army's gate and the enemy's base as a back layer in prePaint and a front layer in
 * postPaint, with the units able to pass between. setMotion restarts the clocks both layers read.
 * A destroyed base falls, lies in ruins and, on an enemy base stage, fades out, after which the
 * boss is called.
 */
#include "Game/units/kinds/PlayerGate.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { StandBack = 0, StandFront = 1, FallenBack = 6, FallenFront = 7, Rise = 8, Fall = 10 };
enum class FallStep { Falling, Fallen, Fading };

// Each damage stage owns a back and a front row: stage 2 gives 0 + 2 * 2 = 4 behind and 1 + 2 * 2
// = 5 in front, just below FallenBack.
constexpr int rowsPerDamageStage = 2;
constexpr float fadeSeconds = 2;
constexpr float fallSpeedBeforeBoss = 2;

bool isBossWaiting() {
    return battlefield::battle().isPlaying() && battlefield::battle().stageKind() == StageKind::EnemyBase;
}

} // namespace

bool PlayerGate::isEnemyBase() const {
    return id() == unitId::enemyGate;
}

void PlayerGate::setMotion(Motion motion) {
    // Once it is dying, no later motion may restart the fall.
    if (isDying())
        return;
    m_motion = motion;
    if (motion == Motion::Gen) {
        m_ticker.reset(VXTicker::once);
        return;
    }
    // Asked again because m_motion has changed since the check above: a motion that starts the
    // death plays once, others loop.
    const int loopLimit = isDying() ? VXTicker::once : VXTicker::endless;
    restartBothClocks(*this, loopLimit);
    m_gateTicker.reset(loopLimit);
    for (VXTicker& clock : m_spareTickers)
        clock.reset(loopLimit);
}

void PlayerGate::prePaint() {
    const KindLayer layer(*this, KindLayer::Back, m_scale);
    if (isEnemyBase())
        drawBaseBack();
    else
        drawGateBack();
}

void PlayerGate::postPaint() {
    const KindLayer layer(*this, KindLayer::Front, m_scale);
    if (!isEnemyBase())
        drawGateFront();
    else if (isDying())
        drawBaseFall();
    else
        drawRow(*this, StandFront + rowsPerDamageStage * m_aniRow, m_subTicker);
}

void PlayerGate::drawGateBack() {
    if (isDying())
        drawRow(*this, FallenBack, m_gateTicker);
    else if (m_motion != Motion::Gen)
        drawRow(*this, StandBack, m_ticker);
    else if (drawRow(*this, Rise, m_ticker))
        setMotion(Motion::Idle);
}

void PlayerGate::drawGateFront() {
    if (isDying())
        drawRow(*this, FallenFront, m_ticker);
    else if (m_motion != Motion::Gen)
        drawRow(*this, StandFront, m_subTicker);
}

void PlayerGate::drawBaseBack() {
    if (!isDying()) {
        drawRow(*this, StandBack + rowsPerDamageStage * m_aniRow, m_ticker);
        return;
    }
    const ScopedAlpha restored(m_graphics);
    if (m_motionStep == FallStep::Fading)
        m_graphics->setAlphaF(m_fadeTimer);
    drawRow(*this, FallenBack, m_gateTicker);
}

void PlayerGate::drawBaseFall() {
    // Doubles the frame's time for this scope while a boss is due, so that the collapse holds up
    // the battle less.
    const ScopedValue hurried(m_graphics->m_deltaTime,
                              m_graphics->m_deltaTime * (isBossWaiting() ? fallSpeedBeforeBoss : 1));
    switch (m_motionStep.as<FallStep>()) {
    case FallStep::Falling:
        if (drawRow(*this, Fall, m_ticker))
            startStep(FallStep::Fallen);
        break;
    case FallStep::Fallen:
        // On other kinds of stage the ruin stays lying in this step.
        if (drawRow(*this, FallenFront, m_ticker) && battlefield::battle().stageKind() == StageKind::EnemyBase) {
            m_fadeTimer = fadeSeconds;
            m_motionStep = FallStep::Fading;
        }
        break;
    case FallStep::Fading: fadeBaseAway(); break;
    }
}

void PlayerGate::fadeBaseAway() {
    m_fadeTimer -= frameTime();
    const ScopedAlpha faded(m_graphics, m_fadeTimer);
    drawRow(*this, FallenFront, m_ticker);
    if (m_fadeTimer >= 0)
        return;
    m_bRemove = true;
    // The shared pointer is cleared along with the removal, before the boss is called, so that it
    // does not outlive the base.
    battlefield::units().m_enemyGate = nullptr;
    if (isBossWaiting())
        battlefield::battle().bringBoss();
}
