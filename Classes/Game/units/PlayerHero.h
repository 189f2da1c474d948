#pragma once

#include "Game/units/Player.h"

// A unit with a hero's art, on either side: it chains its attacks into a finisher and casts up to three skills.
class PlayerHero : public Player {
public:
    // Which row of a skill has just ended.
    enum class SkillProgress { None, Opened, Struck, Closed };

    PlayerHero();

    // The frame and movement (hero/Frame.cpp)

    void paint() override;
    void prePaint() override {}
    void postPaint() override {}
    using Player::drawAni;
    bool drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw = true) override;
    void checkBackMove() override;
    void setMove() override;

    // Motions (hero/Motions.cpp)

    void setMotion(Motion motion) override;
    void drawMotionWalk() override;
    void drawMotionIdle() override;
    void drawMotionAttack_1() override;
    void drawMotionAttack_2() override;
    void drawMotionAttack_3();
    void drawMotionDie() override;
    void drawMotionVictory() override;
    void drawMotionRemove() override;
    void drawMotionGen() override;

    // Skills (hero/Skills.cpp)

    // Starts active skill 0, 1 or 2, which nothing interrupts. False, with nothing changed, when it cannot now.
    bool doSkill(int index);
    void drawSkill();
    SkillProgress drawSkillDefault(int loops);
    SkillProgress drawSkillDefaultDummy() { return drawSkillDefault(1); }
    // Throws an effect that runs along the lane.
    SkillProgress drawSkill2004();
    // Strikes again and again for the skill's duration, and cannot be hurt meanwhile.
    SkillProgress drawSkill2005();
    void procActiveSkill() {}

    // Keeping close to what the main hero protects (hero/Approach.cpp)

    // These two return whom it approaches, if anyone.
    Player* busGuardProc();
    Player* rescueModeProc();
    void drawMotionComeCloseBus();
    void drawMotionCitizenRescue();

    int m_dustCount = 0;
    float m_dustTimer = dustInterval;
    float m_approachTimer = 0; // the pause before the next approach
    WeakPtr<Player> m_approachTarget;

private:
    static constexpr float dustInterval = 0.2f;

    void decayCombo();
    void drawHeroMotion();
    void raiseDust();
    // Enters an answer of the target search; a skill goes through doSkill.
    void follow(Motion answer);
    void finishAttack(Motion answer);
    void startStrike(AttackIndex hits);
    void chooseAfterStrike(AttackIndex hits);

    const SkillInfo* activeSkill() const { return m_heroSkill[m_skillIndex]; }
    // One frame of the skill's current row. The strike row repeats until the caller moves on.
    SkillProgress playSkillRow();
    void throwSkillEffect();
    void stopChannelling();

    bool approaches() const;
    bool isWithin(float distance, const Player& target) const;
    void startApproach(Motion motion, const Player& target, float distance);
    void drawApproach(float arrivalDistance);

    bool m_channelling = false; // its invulnerability comes from a skill
};
