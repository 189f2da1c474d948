/*
 * Alternates between charging, shown on a gauge beside the unit, and a discharge of five shocks.
 * charge() ends the first phase, and the count of finished discharges ends the second by setting
 * Idle.
 */
#include "Game/units/kinds/PlayerElectricZone.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"
#include "content/art/army_electric/coil.h"

namespace {

namespace coil = art::armyElectric;

enum Row { Rest = coil::idle::row, Gauge = coil::gauge::row, FlashingGauge = coil::discharge::row };

constexpr int fullGaugeFrame = 5;
constexpr int shocksPerCharge = 5;
constexpr rt::Vec2 gaugeOffset{100, -110};

} // namespace

void PlayerElectricZone::prePaint() {
    setScreenPos();
    procPlayer();
    {
        // The inner block ends the pose before the buff marks are drawn.
        const ScopedPose pose(*this, m_scale, m_bFlip);
        if (m_motion == Motion::Attack1)
            drawMotionAttack_1();
        else
            drawCharging();
    }
    postDrawBuff();
}

void PlayerElectricZone::drawCharging() {
    loopRow(*this, Rest);
    m_graphics->drawAniOneFrame(m_ani, gaugePoint(), Gauge, gaugeFrame());
    if (charge()) {
        // The shock clock and count start afresh here, or the next discharge would go on from the
        // last.
        m_shockTicker.reset(VXTicker::once);
        m_motionCount = 0;
    }
}

void PlayerElectricZone::drawMotionAttack_1() {
    drawRow(*this, dischargeRow, m_subTicker);
    drawAni(m_ani, gaugePoint(), FlashingGauge, &m_subTicker);
    if (discharge(m_shockTicker) && ++m_motionCount >= shocksPerCharge)
        setMotion(Motion::Idle);
}

int PlayerElectricZone::gaugeFrame() const {
    const float total = getInitialDelay(UnitTimer::Attack1);
    // With 4 of 10 seconds left, 6 * 5 / 10 gives frame 3; fractions are cut off. A total of zero
    // shows an empty gauge.
    return total > 0 ? static_cast<int>((total - getDelay(UnitTimer::Attack1)) * fullGaugeFrame / total) : 0;
}

rt::Vec2 PlayerElectricZone::gaugePoint() const {
    const rt::Vec2 offset{m_bFlip ? -gaugeOffset.x : gaugeOffset.x, gaugeOffset.y};
    return m_screenPos + offset * (battlefield::map().m_mapScale * m_scale);
}
