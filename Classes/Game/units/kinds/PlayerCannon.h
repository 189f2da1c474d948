#pragma once

#include "Game/units/Player.h"

class FX;

// The army's cannon, drawn over the units. The HUD fires it by setting Motion::Attack1.
class PlayerCannon : public Player {
public:
    void paint() override {}
    void prePaint() override {}
    void postPaint() override;
    void drawMotionIdle() override;
    void drawMotionAttack_1() override;
    void drawMotionDie() override;
    void creditDamage(const VXInteger& damage) override { m_shellDamage += damage; }

    // The barrage: a shell for each frame of the firing row, from left to right across the screen.
    void drawAttackDefault();
    // Other barrages: paratroopers, mines, and a shield for the army.
    void drawAttackJohn();
    void drawAttackMine();
    void drawAttackKirk();

    int m_shotCount = 0;
    VXInteger m_shellDamage; // what its barrages took off the enemies

private:
    // False once the row is over.
    bool playFiringRow();
    void arm(FX& shell);
};
