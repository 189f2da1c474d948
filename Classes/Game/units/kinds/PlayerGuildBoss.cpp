/*
 * Runs the boss as two halves that share m_motion: prePaint updates the unit and draws the body,
 * postPaint draws the upper part and deals the hits. When the idle body row ends, chooseAttack
 * sets the next motion, and the upper part already follows it in the same frame. An attack ends
 * when its upper row ends, which strike answers by going back to Idle.
 */
#include "Game/units/kinds/PlayerGuildBoss.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

namespace bodyRow {
enum : int { idle = 0, attack1 = 5, otherAttack1 = 41, attack2 = 9, attack3 = 12, skill = 15, rise = 17 };
}
namespace upperRow {
enum : int { idle = 27, attack1 = 20, otherAttack1 = 21, attack2 = 22, attack3 = 24, skill = 28 };
}
// Its skill copies, by the attack that uses them.
enum Skill { Attack1Skill, Attack2Skill, Attack3Skill, LastSkill };

constexpr int unprovokedAttackChance = 50;

} // namespace

void PlayerGuildBoss::setMotion(Motion motion) {
    m_motion = motion;
    // Both halves start from their first frame together. The clocks run once because the end of a
    // row is what moves the boss on.
    restartBothClocks(*this, VXTicker::once);
    m_upTicker.reset(VXTicker::once);
    switch (motion) {
    case Motion::Attack1: resetAttackInfo(AttackIndex::Attack1); break;
    case Motion::Attack2:
        // This attack has two sets of hit data, and both must be cleared before it can strike
        // afresh.
        resetAttackInfo(AttackIndex::Attack2);
        resetAttackInfo(AttackIndex::Attack2Open);
        break;
    case Motion::Skill1: resetAttackInfo(AttackIndex::Skill1); break;
    case Motion::Skill2: resetAttackInfo(AttackIndex::Skill2); break;
    default: break;
    }
}

void PlayerGuildBoss::prePaint() {
    procPlayer();
    const KindLayer layer(*this, KindLayer::Back, m_scale);
    // The body is drawn the same way round whichever way the unit faces.
    const ScopedFlip unmirrored(m_graphics, false);
    switch (m_motion) {
    case Motion::Attack1: drawMotionAttack1(); break;
    case Motion::Attack2: drawMotionAttack2(); break;
    case Motion::Skill1: drawMotionAttack3(); break;
    case Motion::Skill2: drawMotionSKill0(); break;
    case Motion::Die: drawMotionDie(); break;
    case Motion::Gen: drawMotionGen(); break;
    case Motion::Remove: drawMotionRemove(); break;
    default: drawMotionIdle(); break;
    }
}

void PlayerGuildBoss::postPaint() {
    const ScopedPose pose(*this, m_scale, false);
    switch (m_motion) {
    case Motion::Attack1: drawMotionAttack1UP(); break;
    case Motion::Attack2: drawMotionAttack2UP(); break;
    case Motion::Skill1: drawMotionAttack3UP(); break;
    case Motion::Skill2: drawMotionSKill0UP(); break;
    case Motion::Die: drawMotionDie(); break;
    case Motion::Remove: drawMotionRemove(); break;
    // While it rises, the body row shows the whole boss, so nothing is drawn in front.
    case Motion::Gen: break;
    default: drawMotionIdleUp(); break;
    }
}

void PlayerGuildBoss::drawMotionIdle() {
    if (playRow(bodyRow::idle)) {
        // Rewound before the choice, since chooseAttack may pick nothing, and then the idle row
        // has to play again before the next try.
        m_ticker.reset(VXTicker::once);
        chooseAttack();
    }
}

void PlayerGuildBoss::chooseAttack() {
    const Motion next = canAttack();
    if (m_bBackMove)
        checkBackMove();
    // None and Walk both mean that no attack is on offer. The boss does not walk, so it then
    // strikes unprovoked half of the time and otherwise idles for another round.
    if (!isAnyOf(next, Motion::None, Motion::Walk)) {
        setMotion(next);
    } else if (street::rollPercent(unprovokedAttackChance)) {
        setMotion(Motion::Attack1);
        // setMotion does not read the variant, so it can be rolled afterwards; it is in place
        // before either half draws the attack.
        m_attackVariant = battlefield::roll(0, 1) == 1;
    }
}

void PlayerGuildBoss::drawMotionGen() {
    if (playRow(bodyRow::rise)) {
        setMotion(Motion::Idle);
        // The battle goes on only after the rise has played to its end.
        battlefield::battle().resumePlay();
    }
}

void PlayerGuildBoss::drawMotionDie() {
    if (playRow(bodyRow::idle))
        m_bRemove = true;
}

void PlayerGuildBoss::drawMotionRemove() {
    m_aniRow = bodyRow::idle;
}

void PlayerGuildBoss::drawMotionAttack1() {
    // The body loops because the upper part decides when the attack is over; a shorter body row
    // starts again meanwhile.
    loopRow(*this, m_attackVariant ? bodyRow::otherAttack1 : bodyRow::attack1);
}

void PlayerGuildBoss::drawMotionAttack2() {
    playRow(bodyRow::attack2);
}

void PlayerGuildBoss::drawMotionAttack3() {
    loopRow(*this, bodyRow::attack3);
}

void PlayerGuildBoss::drawMotionSKill0() {
    loopRow(*this, bodyRow::skill);
}

void PlayerGuildBoss::drawMotionIdleUp() {
    if (drawRow(*this, upperRow::idle, m_subTicker))
        m_subTicker.reset(VXTicker::once);
}

void PlayerGuildBoss::drawMotionAttack1UP() {
    strike(m_attackVariant ? upperRow::otherAttack1 : upperRow::attack1, AttackIndex::Attack1, Attack1Skill);
}

void PlayerGuildBoss::drawMotionAttack2UP() {
    strike(upperRow::attack2, AttackIndex::Attack2, Attack2Skill);
}

void PlayerGuildBoss::drawMotionAttack3UP() {
    strike(upperRow::attack3, AttackIndex::Skill1, Attack3Skill);
}

void PlayerGuildBoss::drawMotionSKill0UP() {
    strike(upperRow::skill, AttackIndex::Skill2, LastSkill);
}

// Shared by the four attacks. The skill index picks the entry of m_skill that goes with the hits,
// so m_skill needs at least four entries.
void PlayerGuildBoss::strike(int row, AttackIndex hits, int skill) {
    // Set before checkHit, so that the hits are tested with the row of the upper part and not with
    // that of the body drawn earlier in the frame.
    m_aniRow = row;
    checkHit(hits, &m_skill[skill]);
    if (drawRow(*this, row, m_subTicker))
        setMotion(Motion::Idle);
}
