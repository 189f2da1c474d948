#pragma once

#include "Game/units/Player.h"

// The army's gate, or the enemy's base. The base keeps its damage stage, 0 to 2, in m_aniRow, so drawing must not
// write that.
class PlayerGate : public Player {
public:
    void paint() override {}
    void prePaint() override;
    void postPaint() override;
    void setMotion(Motion motion) override;
    void drawMapPos() override {}

    // Of the fallen gate's back layer.
    VXTicker m_gateTicker;
    // Kept in step with it, for further layers.
    std::array<VXTicker, 3> m_spareTickers;

private:
    bool isEnemyBase() const;
    void drawGateBack();
    void drawGateFront();
    void drawBaseBack();
    void drawBaseFall();
    void fadeBaseAway();
};
