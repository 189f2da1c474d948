#pragma once

#include "Game/units/Player.h"
#include "Game/units/kinds/TruckCargo.h"

// Drives in, stops ahead of the main hero, unloads zombies and backs out again.
class PlayerTruck : public Player, public TruckCargo {
public:
    explicit PlayerTruck(int level);

    using Player::init;
    void init() { restart(*this); }
    void paint() override;
    void drawMotionWalk() override;
    void drawMotionIdle() override;
    void drawMotionAttack_1() override;
    void drawMotionDie() override {}
    void drawMotionRemove() override;
    void drawMotionGen() override;
    void setMotion(Motion motion) override;
    void addGenAni();

    float m_stopOffset = 0;
    float m_walkTime = 5;

private:
    void keepAheadOfHero();
    void unload();
    void dropStraggler();
};
