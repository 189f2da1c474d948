/*
 * Lays the ground part under the units and the open vent and gas over them. postPaint() charges
 * until charge() succeeds, then discharges once and returns to Idle.
 */
#include "Game/units/kinds/PlayerGasZone.h"

#include "Game/units/kinds/KindPainting.h"

namespace {

enum Row { OpenVent = 0, Ground = 1 };

constexpr float ventSize = 1.5f;
constexpr float cloudSize = 2;

} // namespace

void PlayerGasZone::prePaint() {
    setScreenPos();
    procPlayer();
    {
        const ScopedPose pose(*this, m_scale * ventSize, m_bFlip);
        loopRow(*this, Ground);
    }
    postDrawBuff();
}

void PlayerGasZone::postPaint() {
    const ScopedPose pose(*this, m_scale * ventSize, m_bFlip);
    if (m_motion == Motion::Attack1)
        drawMotionAttack_1();
    else if (charge())
        m_gasTicker.reset(VXTicker::once);
}

void PlayerGasZone::drawMotionAttack_1() {
    drawRow(*this, OpenVent, m_subTicker);
    // Covers only the discharge: the vent above is already drawn at its own size.
    const ScopedPose pose(*this, m_scale * cloudSize, m_bFlip);
    if (discharge(m_gasTicker))
        setMotion(Motion::Idle);
}
