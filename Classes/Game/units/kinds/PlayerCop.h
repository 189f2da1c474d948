#pragma once

#include "Game/units/Player.h"

// The riot unit. It walks until someone is in reach, then holds its ground and hits, guards when it is hit, and now
// and then strikes hard.
class PlayerCop : public Player {
public:
    void paint() override;
    void drawMotionWalk() override;
    void drawMotionAttack_1() override;
    void drawMotionAttack_2() override;
    bool canAttackEnemy() const;

private:
    void playHoldStep();
    void playHardStrikeStep();
    void chooseAfterBlow();
    void startBlow();
};
