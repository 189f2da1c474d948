#pragma once

#include "Game/units/Player.h"

// Lies under the units and goes off when one of the other side steps on it.
class PlayerMine : public Player {
public:
    using Player::init;
    // Without a skill it explodes with m_damageInfo.
    void init(const SkillInfo* skill, VXAnimationInfo* ani, int row, rt::Vec2 pos);
    void paint() override {}
    void prePaint() override;
    void hitCheck();

private:
    void explode();
};
