#pragma once

#include "Game/units/Player.h"

// Lies hidden until it scrolls into view, then rises and becomes the place where new enemies come out.
class PlayerSubZombieGate : public Player {
public:
    void paint() override {}
    void prePaint() override;
    void postPaint() override;
    void setMotion(Motion motion) override;

    bool m_isActive = false;

private:
    void riseWhenSeen();
    void finishRising();
    void handOver();
};
