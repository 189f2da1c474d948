/*
 * Walks until an opponent is inside the Attack2 reach, then stays in a loop of blows. After each
 * blow chooseAfterBlow() picks a guard, the closing row, a hard strike or another blow. Guard and
 * hard strike both lead back to a blow, and only the closing row returns to walking.
 */
#include "Game/units/kinds/PlayerCop.h"

#include "Game/units/UnitRows.h"
#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum class HoldStep { Opening, Blow, Closing, Guard };

constexpr int guardRow = 13;
constexpr int hardStrikeChance = 20;

} // namespace

void PlayerCop::paint() {
    const KindFrame frame(*this);
    const ScopedPose pose(*this);
    if (isAnyOf(m_motion, Motion::Idle, Motion::Walk, Motion::Attack1, Motion::Attack2, Motion::Stun, Motion::Down,
                Motion::Die, Motion::Skill1, Motion::Gen, Motion::Victory, Motion::Remove))
        drawMotion();
}

bool PlayerCop::canAttackEnemy() const {
    // A unit without this area finds no one and keeps walking.
    const HITRECT* reach = area(AreaType::Attack2Reach);
    return reach && findOpponent(*reach);
}

void PlayerCop::drawMotionWalk() {
    playRow(zombieRow::walk);
    setMove();
    if (canAttackEnemy())
        setMotion(Motion::Attack1);
}

void PlayerCop::drawMotionAttack_1() {
    // Cleared on every frame of the attack, so a knock-back does not take hold; the closing rows
    // call resetKnockBack() when they end.
    m_bKnockBack = false;
    playHoldStep();
    setMove();
}

void PlayerCop::drawMotionAttack_2() {
    m_bKnockBack = false;
    playHardStrikeStep();
    setMove();
}

void PlayerCop::playHoldStep() {
    switch (m_motionStep.as<HoldStep>()) {
    case HoldStep::Opening:
        // Takes the first skill without a check, so m_skill must not be empty.
        if (playRow(zombieRow::attack1Open, AttackIndex::Attack1Open, &m_skill.front())) {
            resetAttackInfo(AttackIndex::Attack1Open);
            startBlow();
        }
        break;
    case HoldStep::Blow:
        if (playRow(zombieRow::attack1, AttackIndex::Attack1, &m_skill.front()))
            chooseAfterBlow();
        break;
    case HoldStep::Closing:
        if (playRow(zombieRow::attack1Close)) {
            setMotion(Motion::Walk);
            resetKnockBack();
        }
        break;
    case HoldStep::Guard:
        if (playRow(guardRow))
            startBlow();
        break;
    }
}

void PlayerCop::chooseAfterBlow() {
    // Reads the flag and clears it in one go, so hits taken since the last check earn one guard.
    // It comes first: a cop that was hit guards even when nobody is left in reach.
    if (std::exchange(m_bDamaged, false))
        startStep(HoldStep::Guard);
    else if (!canAttackEnemy())
        startStep(HoldStep::Closing);
    else if (street::rollPercent(hardStrikeChance))
        setMotion(Motion::Attack2);
    else
        startBlow();
}

void PlayerCop::startBlow() {
    // Every blow starts through here, so that the step and the info of its attack are always reset
    // together.
    startStep(HoldStep::Blow);
    resetAttackInfo(AttackIndex::Attack1);
}

void PlayerCop::playHardStrikeStep() {
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(soldierRow::attack2Open)) {
            startStep(AttackStep::Strike);
            resetAttackInfo(AttackIndex::Attack2);
        }
        break;
    case AttackStep::Strike:
        if (playRow(soldierRow::attack2, AttackIndex::Attack2, &m_skill.front())) {
            resetAttackInfo(AttackIndex::Attack2);
            startStep(AttackStep::Closing);
        }
        break;
    case AttackStep::Closing:
        if (playRow(soldierRow::attack2Close)) {
            setMotion(Motion::Attack1);
            // setMotion() may refuse the change, so the step is touched only if Attack1 took hold.
            // Going straight to a blow skips the opening row.
            if (m_motion == Motion::Attack1)
                startBlow();
            resetKnockBack();
        }
        break;
    }
}
