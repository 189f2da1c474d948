#pragma once

#include "Game/units/Player.h"

// Falls on whatever stands below, then lies in the army's way until it is broken.
class PlayerDropStone : public Player {
public:
    void paint() override {}
    void prePaint() override;
    void postPaint() override;
    void setMotion(Motion motion) override;

private:
    void fall();
};
