#pragma once

#include "Game/units/Player.h"

// The world boss: a giant that stays where it rose. Its body is drawn behind the other units on m_ticker, and its
// upper part, which deals the hits, in front of them on m_subTicker.
class PlayerGuildBoss : public Player {
public:
    void paint() override {}
    void prePaint() override;
    void postPaint() override;
    void drawMotionIdle() override;
    void drawMotionDie() override;
    void drawMotionRemove() override;
    void drawMotionGen() override;
    void setMotion(Motion motion) override;

    // The body
    void drawMotionAttack1();
    void drawMotionAttack2();
    void drawMotionAttack3();
    void drawMotionSKill0();

    // The upper part
    void drawMotionIdleUp();
    void drawMotionAttack1UP();
    void drawMotionAttack2UP();
    void drawMotionAttack3UP();
    void drawMotionSKill0UP();

    // The first attack is made with the other arm.
    bool m_attackVariant = false;
    VXTicker m_upTicker;

private:
    void chooseAttack();
    void strike(int row, AttackIndex hits, int skill);
};
