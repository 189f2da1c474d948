#pragma once

#include "Game/units/Player.h"

// Its second attack blows the other side back.
class PlayerFanZombie : public Player {
public:
    ~PlayerFanZombie() override { m_fanTicker.stopParticle(); }

    void paint() override;
    void postPaint() override {}
    void drawFanAttack();

    VXTicker m_fanTicker;
    float m_fanInterval = 3;
    float m_fanTime = m_fanInterval;
};
