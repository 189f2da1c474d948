#pragma once

#include "Game/units/Player.h"

// A pick-up that lies in the street for a few seconds, until a hero walks over it.
class PlayerItem : public Player {
public:
    using Player::init;
    void init(int id);
    void paint() override;
    void drawMotionIdle() override;
    // It has not been picked up in time.
    void drawMotionDie() override;
    // It has been picked up.
    void drawMotionRemove() override;
    void drawMotionGen() override;
    void setMotion(Motion motion) override;

    // Makes the first object of that row play that picture.
    void setAni(int row, int subRow);
    void checkGet();

    const AREAINFO* m_pickUpArea = nullptr;
    int m_value = 0;

private:
    bool playAs(int row, bool leaving);
    void driftToHero();
    void collect();
};
