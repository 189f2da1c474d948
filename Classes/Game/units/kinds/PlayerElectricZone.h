#pragma once

#include "Game/units/kinds/ChargingZone.h"

// Shows its charge on a gauge, then shocks five times.
class PlayerElectricZone : public ChargingZone {
public:
    void prePaint() override;
    void postPaint() override {}
    void drawMotionAttack_1() override;

    // The frame of the gauge's row, from 0 when empty to 5 when full.
    int gaugeFrame() const;

    VXTicker m_shockTicker;

private:
    void drawCharging();
    rt::Vec2 gaugePoint() const;
};
