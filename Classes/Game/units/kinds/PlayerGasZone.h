#pragma once

#include "Game/units/kinds/ChargingZone.h"

// A vent that lets out one cloud of gas, over the units, for each charge.
class PlayerGasZone : public ChargingZone {
public:
    void prePaint() override;
    void postPaint() override;
    void drawMotionAttack_1() override;

    VXTicker m_gasTicker;
};
