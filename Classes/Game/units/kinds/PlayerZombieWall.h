#pragma once

#include "Game/units/Player.h"

// The wall of an ambush. It holds both sides back, and gives way soon after it is seen or when zombies crowd it.
class PlayerZombieWall : public Player {
public:
    void paint() override {}
    void prePaint() override;
    void postPaint() override;
    void setMotion(Motion motion) override;
    void checkDestory();

    bool m_isOnScreen = false;
    float m_collapseTime = 10;

private:
    void collapse();
    bool isCrowded() const;
};
