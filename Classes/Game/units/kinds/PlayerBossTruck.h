#pragma once

#include "Game/units/Player.h"
#include "Game/units/kinds/TruckCargo.h"

// The armoured boss. It stands near the end of the map and rams without pause, whichever attack it plays on top.
class PlayerBossTruck : public Player, public TruckCargo {
public:
    PlayerBossTruck();

    using Player::init;
    void init() { restart(*this); }
    void paint() override;
    void drawMotionWalk() override;
    void drawMotionIdle() override;
    void drawMotionAttack_1() override;
    void drawMotionAttack_2() override;
    void drawMotionDie() override;
    // Unloads zombies.
    void drawMotionSkill_1() override;
    void drawMotionSkill_2() override;
    void drawMotionRemove() override {}
    void drawMotionGen() override;
    void setMotion(Motion motion) override;

    void addGenAni();
    void resetGenAni();
    // The ramming, which keeps its pace on the second clock.
    void procNormalAttack();
    // Only the boss's entrance moves it.
    void setMoveBossTruck() {}

    float m_stopOffset = 0;

private:
    void playThreeRowAttack(int openingRow, AttackIndex hits);
    void unload();
    void resumeRamming();
};
