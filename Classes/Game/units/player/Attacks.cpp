/*
 * Drives the attack and skill motions of a unit, one call per frame. Each motion moves through an
 * opening, a strike and a closing step held in m_motionStep; when playRow or playScheduled returns
 * true, the row is done and the next step begins. Before a schedule is played again it is reset
 * with resetAttackInfo. Basic attacks may repeat their strike or pick another motion through
 * chooseNextAttack, while skills end in Walk.
 */
#include "Game/units/Player.h"

#include "Game/units/Battlefield.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "engine/core/Containers.h"

namespace {

constexpr int skill2StrikeCopy = 3;
constexpr float parasiteLanding = 100;
constexpr int fewestBites = 2;
constexpr int mostBites = 3;

bool isLeaper(int id) {
    return isAnyOf(id, unitId::leaper, unitId::secondLeaper, unitId::leapingBoss, unitId::secondLeapingBoss);
}

void leapOntoOpponent(Player& unit) {
    const PlayerManager& owner = battlefield::units();
    // The search can come back with nothing, the unit itself or the player's gate, and none of
    // these moves it. Only x is taken over, so the unit keeps its own height.
    const Player* prey = owner.findNearbyPlayer(&unit, !unit.m_bEnemySide);
    if (prey && prey != &unit && prey != owner.m_myGate && prey->canHit())
        unit.m_pos.x = prey->m_pos.x;
}

void blowUp(Player& unit) {
    // The flag is set and tested in one go, so procEnemyDie is reached once however often this is
    // called.
    if (!std::exchange(unit.m_bRemove, true))
        battlefield::battle().procEnemyDie(&unit);
}

// The user's units shake off a push by using a skill.
void endSkillFrame(Player& unit) {
    if (!unit.m_bEnemySide)
        unit.m_bKnockBack = false;
    unit.setMove();
}

// Plays the row that the schedule was built from.
bool playScheduled(Player& unit, AttackIndex hits, const SkillInfo* skill) {
    return unit.playRow(unit.attackInfo(hits).m_row, hits, skill);
}

} // namespace

// A zombie has a skill for each of its attacks; a soldier has none for its first, so the others sit one copy lower.
int Player::skillCopyFor(Motion motion) const {
    // Attack1, Attack2 and any other motion give 0, 1 and 2; from the Soldier sub-kind upwards
    // they give -1, 0 and 1. Callers must allow for -1 with Attack1.
    const int position = motion == Motion::Attack1 ? 0 : motion == Motion::Attack2 ? 1 : 2;
    return subKind() >= ArmySubKind::Soldier ? position - 1 : position;
}

// If canAttack picks the same motion again, the step stays at the strike, which repeats without a
// closing. Otherwise the closing row plays first, and m_nextMotion keeps the choice until then.
void Player::chooseNextAttack(AttackIndex hits) {
    m_ticker.reset(VXTicker::once);
    resetAttackInfo(hits);
    m_searchDelay = 0;
    m_nextMotion = canAttack();
    if (m_nextMotion != m_motion)
        m_motionStep = AttackStep::Closing;
}

void Player::drawMotionAttack_1() {
    // Goes through elementAt rather than plain indexing because the copy can be -1 here.
    const SkillInfo* skill = elementAt(m_skill, skillCopyFor(Motion::Attack1));
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(zombieRow::attack1Open, AttackIndex::Attack1Open, skill)) {
            startStep(AttackStep::Strike);
            resetAttackInfo(AttackIndex::Attack1);
            resetAttackInfo(AttackIndex::Attack1Open);
        }
        break;
    case AttackStep::Strike:
        if (playRow(zombieRow::attack1, AttackIndex::Attack1, skill))
            chooseNextAttack(AttackIndex::Attack1);
        break;
    case AttackStep::Closing:
        // With nothing to attack next the unit walks on.
        if (playRow(zombieRow::attack1Close))
            leaveAttack(unitId::bomber, m_nextMotion == Motion::None ? Motion::Walk : m_nextMotion);
        break;
    }
    setMove();
}

void Player::drawMotionAttack_2() {
    const SkillInfo* skill = &m_skill[skillCopyFor(Motion::Attack2)];
    // The strike's row fixes the other two: for row 6 the opening is 5 and the closing 7. A row
    // below 1 has no opening before it, so the attack is given up.
    const int row = attackInfo(AttackIndex::Attack2).m_row;
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (row < 1) {
            checkBackMove();
            setMotion(Motion::Walk);
        } else if (playRow(row - 1, AttackIndex::Attack2Open, skill)) {
            startStep(AttackStep::Strike);
            resetAttackInfo(AttackIndex::Attack2);
            // The jump comes between opening and strike, so that the strike starts at the prey's
            // position.
            if (isLeaper(id()))
                leapOntoOpponent(*this);
        }
        break;
    case AttackStep::Strike:
        if (playRow(row, AttackIndex::Attack2, skill))
            chooseNextAttack(AttackIndex::Attack2);
        break;
    case AttackStep::Closing:
        if (playRow(row + 1))
            leaveAttack(unitId::runningBomber, Motion::Walk);
        break;
    }
    endSkillFrame(*this);
}

// A bomber blows up instead of taking a new motion. Each attack names its own bomber id, so the
// other kind carries on as usual.
void Player::leaveAttack(int bomberId, Motion next) {
    if (id() == bomberId)
        return blowUp(*this);
    checkBackMove();
    setMotion(next);
}

void Player::drawMotionSkill_1() {
    const SkillInfo* skill = &m_skill[skillCopyFor(Motion::Skill1)];
    drawPlainSkill(0, skill, skill);
}

// The opening and the strike of this skill use separate copies; the first skill uses one for both.
void Player::drawMotionSkill_2() {
    drawPlainSkill(1, &m_skill[skill2OpeningCopy], &m_skill[skill2StrikeCopy]);
}

// The index is added to the first skill's enumerators, so those of the second must directly follow
// them in each of the three pairs.
void Player::drawPlainSkill(int index, const SkillInfo* openingSkill, const SkillInfo* skill) {
    const AttackIndex opening = AttackIndex::Skill1Open + index;
    const AttackIndex strike = AttackIndex::Skill1 + index;
    const AttackIndex closing = AttackIndex::Skill1Close + index;
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playScheduled(*this, opening, openingSkill)) {
            startStep(AttackStep::Strike);
            resetAttackInfo(strike);
            resetAttackInfo(opening);
        }
        break;
    case AttackStep::Strike:
        // The step changes only when the count runs out: with m_motionCount at 2 the strike plays
        // three times, the count going to 1, 0 and -1. The first skill never touches the count,
        // because the motion is tested first.
        if (playScheduled(*this, strike, skill)) {
            resetAttackInfo(strike);
            resetAttackInfo(closing);
            // The second skill strikes m_motionCount more times.
            if (m_motion != Motion::Skill2 || m_motionCount-- < 1)
                startStep(AttackStep::Closing);
        }
        break;
    case AttackStep::Closing:
        if (playScheduled(*this, closing, skill)) {
            setMotion(Motion::Walk);
            resetAttackInfo(closing);
        }
        break;
    }
    endSkillFrame(*this);
}

void Player::drawMotionParasiteAttack() {
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(zombieRow::attack1Open)) {
            startStep(AttackStep::Strike);
            resetAttackInfo(AttackIndex::Attack1);
            // Here the count is the total number of bites, two or three, not the number of
            // repeats.
            m_motionCount = battlefield::roll(fewestBites, mostBites);
            // Biting moves the unit to its host, so the height is kept for the landing.
            m_savedPos.y = m_pos.y;
        }
        break;
    case AttackStep::Strike: drawParasiteBite(); break;
    case AttackStep::Closing:
        if (playRow(zombieRow::attack1Close))
            setMotion(Motion::Walk);
        break;
    }
}

void Player::drawParasiteBite() {
    const bool hasHost = m_attackTarget && m_attackTarget->canHit();
    if (hasHost) {
        // Follows the host on every frame. The screen position is worked out again at once, so
        // that the row below is drawn at the new place.
        m_pos = m_attackTarget->m_pos;
        m_screenPos = battlefield::map().toScreen(m_pos);
    }
    if (!playRow(zombieRow::attack1, AttackIndex::Attack1, &m_skill.front()))
        return;
    resetAttackInfo(AttackIndex::Attack1);
    // The count drops even when the host is gone. Starting from 2, the first bite leaves 1 and
    // repeats, and the second leaves 0 and closes. Losing the host ends the attack after the
    // current bite.
    if (--m_motionCount > 0 && hasHost)
        return startStep(AttackStep::Strike);
    startStep(AttackStep::Closing);
    // Lands 100 further on at load scale 1, in the direction of advance, and back at the height it
    // had before the first bite.
    m_pos = {m_pos.x + advanceSign() * parasiteLanding * loadScale(), m_savedPos.y};
}
