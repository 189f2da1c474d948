/*
 * Raises a gate, releases the enemies of its own copy of a wave one at a time, and sinks after a
 * short wait. open() starts the rise, the end of the rising row starts the wave, and procWave()
 * then runs once a frame from the front layer. The back layer only follows the motion, on the
 * second clock.
 */
#include "Game/units/kinds/PlayerEventZombieGate.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { StandFront = 0, StandBack = 1, RiseFront = 2, RiseBack = 3, SinkFront = 6, SinkBack = 7 };

constexpr float secondsBeforeSinking = 2;
constexpr int speedBuff = 15'000;
constexpr int defenceBuff = 13'000;
constexpr int buffMs = 10'000;

} // namespace

void PlayerEventZombieGate::open(const WAVE_INFO& wave, rt::Vec2 place) {
    m_bInvulnerable = true;
    m_pos = place;
    setMotion(Motion::Gen);
    m_wave = wave;
}

void PlayerEventZombieGate::setMotion(Motion motion) {
    // Repeating the current motion would restart its clocks, so it is ignored. Die and Remove are
    // final.
    if (isAnyOf(m_motion, motion, Motion::Die, Motion::Remove))
        return;
    m_motion = motion;
    restartBothClocks(*this, isAnyOf(motion, Motion::Gen, Motion::Remove) ? VXTicker::once : VXTicker::endless);
}

void PlayerEventZombieGate::prePaint() {
    const KindLayer layer(*this, KindLayer::Back);
    drawRow(*this, m_motion == Motion::Gen ? RiseBack : m_motion == Motion::Remove ? SinkBack : StandBack, m_subTicker);
}

void PlayerEventZombieGate::postPaint() {
    const KindLayer layer(*this, KindLayer::Front);
    if (m_motion == Motion::Gen) {
        if (playRow(RiseFront))
            beginWave();
    } else if (m_motion == Motion::Remove) {
        if (playRow(SinkFront))
            m_bRemove = true;
    } else {
        playRow(StandFront);
        procWave();
    }
}

void PlayerEventZombieGate::beginWave() {
    setMotion(Motion::Idle);
    m_wave.m_active = true;
    m_wave.rewind();
    // With the timer at zero the first enemy comes on the next frame instead of after a full
    // interval.
    m_wave.m_spawnTimer = 0;
    m_exitTime = 0;
}

void PlayerEventZombieGate::procWave() {
    if (!m_wave.m_active) {
        // m_exitTime starts at two seconds when the wave ends, and the gate sinks once it falls
        // below zero.
        m_exitTime -= frameTime();
        if (m_exitTime < 0)
            setMotion(Motion::Remove);
    } else if (m_wave.m_spawnTimer > 0) {
        m_wave.m_spawnTimer -= frameTime();
    } else {
        m_wave.m_spawnTimer = m_wave.m_spawnInterval;
        // advance() runs even when there is no enemy to release, so the wave still moves on to its
        // end.
        if (m_wave.hasNextEnemy())
            releaseEnemy();
        if (m_wave.advance()) {
            m_wave.m_active = false;
            m_exitTime = secondsBeforeSinking;
        }
    }
}

void PlayerEventZombieGate::releaseEnemy() {
    if (Player* enemy = street::addStageEnemy(m_wave.nextEnemyId())) {
        // Only x is taken from the gate; the height stays as the stage set it. Both buffs last ten
        // seconds.
        enemy->m_pos.x = m_pos.x;
        enemy->addFixedBuff(BuffType::Speed, speedBuff, buffMs);
        enemy->addFixedBuff(BuffType::Defence, defenceBuff, buffMs);
    }
}
