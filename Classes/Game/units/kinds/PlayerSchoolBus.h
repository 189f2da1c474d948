#pragma once

#include "Game/units/Player.h"

// A bus to escort. Every so far it draws a truck of zombies, and the last bus to reach the start wins the battle.
class PlayerSchoolBus : public Player {
public:
    // Played once, when half its HP is gone.
    static constexpr auto damageScene = static_cast<Motion>(9999);

    void paint() override;
    void drawMotionWalk() override;
    void drawMotionDie() override;
    void setMove() override;
    void genZombie(int index);

    int m_walkRow = 0;
    float m_driveDistance = 0; // since the last truck
    int m_genIndex = 0;
    std::array<bool, 2> m_called{}; // by m_genIndex

private:
    void checkDamage();
    void playDamageScene();
    bool hasLastBusArrived() const;
    void drawDistance() const;
};
