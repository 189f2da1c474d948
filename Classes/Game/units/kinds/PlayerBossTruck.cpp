/*
 * Runs a boss that plays its attacks on the main clock while its ramming goes on underneath on
 * m_subTicker. It walks in until it passes the stop line, opens Attack1 once and then repeats the
 * strike step, from which canAttack() may pick Attack2 or a skill. Those end in resumeRamming(),
 * which returns straight to the strike step. Each attack and skill handler calls
 * procNormalAttack() last, so the ramming never waits for them.
 */
#include "Game/units/kinds/PlayerBossTruck.h"

#include "Game/units/UnitRows.h"
#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

constexpr int rammingRow = zombieRow::attack1;
constexpr int zombieObject = 31;
constexpr float stopOffset = -400;
constexpr int fewestUnloads = 5;
constexpr int extraUnloads = 2;

} // namespace

// The offset is negative because it is added to the map's width: before scaling, the line lies 400
// short of the end.
PlayerBossTruck::PlayerBossTruck() : m_stopOffset(street::scaled(stopOffset)) {
    m_bHpBar = true;
    m_subTicker.reset(VXTicker::once);
}

void PlayerBossTruck::paint() {
    const KindFrame frame(*this);
    const ScopedPose pose(*this, 1, m_bFlip);
    // The entrance motions share the walking handler, so its position test is also what ends the
    // entrance.
    if (isAnyOf(m_motion, Motion::Walk, Motion::Gen, Motion::BossGen))
        drawMotionWalk();
    else if (isAnyOf(m_motion, Motion::Idle, Motion::Attack1, Motion::Attack2, Motion::Die, Motion::Skill1,
                     Motion::Skill2, Motion::Remove))
        drawMotion();
}

void PlayerBossTruck::setMotion(Motion motion) {
    // Once it is dying no motion can replace that one, and stuns and knock-downs never interrupt
    // the boss.
    if (isDying() || isAnyOf(motion, Motion::Stun, Motion::Down))
        return;
    m_motion = motion;
    m_motionStep = AttackStep::Opening;
    const bool playsOnce = isAnyOf(motion, Motion::Attack1, Motion::Attack2, Motion::Die, Motion::Skill1);
    m_ticker.reset(playsOnce ? VXTicker::once : VXTicker::endless);
    if (isAnyOf(motion, Motion::Attack1, Motion::Attack2)) {
        // The zombie in the truck's animation is hidden for attacks and shown only while
        // unloading.
        resetGenAni();
    } else if (motion == Motion::Skill1) {
        // 5 plus a roll of 0 to 2 gives five to seven zombies.
        m_unloadCount = fewestUnloads + battlefield::roll(0, extraUnloads);
        addGenAni();
    }
}

void PlayerBossTruck::drawMotionWalk() {
    playRow(zombieRow::walk);
    if (m_pos.x < battlefield::map().m_mapWidth + m_stopOffset)
        setMotion(Motion::Attack1);
}

void PlayerBossTruck::drawMotionIdle() {
    m_fadeTimer -= frameTime();
}

void PlayerBossTruck::drawMotionGen() {
    if (playRow(m_aniRow))
        setMotion(Motion::Idle);
}

void PlayerBossTruck::drawMotionDie() {
    if (playRow(zombieRow::die))
        m_bRemove = true;
}

void PlayerBossTruck::drawMotionAttack_1() {
    if (m_motionStep == AttackStep::Opening) {
        if (playRow(zombieRow::attack1Open)) {
            startStep(AttackStep::Strike);
            m_fadeTimer = 1;
        }
    } else if (playRow(rammingRow)) {
        // The row was set to play once, so its clock is restarted by hand. A new attack is
        // considered only here, between two plays.
        m_ticker.reset(VXTicker::once);
        if (const Motion next = canAttack(); next == Motion::Attack2 || isSkillMotion(next))
            setMotion(next);
    }
    procNormalAttack();
}

void PlayerBossTruck::drawMotionAttack_2() {
    playThreeRowAttack(zombieRow::attack2Open, AttackIndex::Attack2);
    procNormalAttack();
}

void PlayerBossTruck::drawMotionSkill_1() {
    if (playRow(unloadingRow))
        unload();
    procNormalAttack();
}

void PlayerBossTruck::drawMotionSkill_2() {
    playThreeRowAttack(zombieRow::skill1Open, AttackIndex::Skill1);
    procNormalAttack();
}

void PlayerBossTruck::playThreeRowAttack(int openingRow, AttackIndex hits) {
    // The three rows must lie next to each other in the order of AttackStep, since the step is
    // added to the first row.
    const int row = openingRow + m_motionStep;
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(row))
            startStep(AttackStep::Strike);
        break;
    case AttackStep::Strike:
        if (playRow(row, hits, nullptr)) {
            resetAttackInfo(hits);
            startStep(AttackStep::Closing);
        }
        break;
    case AttackStep::Closing:
        if (playRow(row))
            resumeRamming();
        break;
    }
}

void PlayerBossTruck::unload() {
    constexpr float doorX = 70;
    // The door is on the side the truck faces, 70 to the right when flipped and 70 to the left
    // otherwise.
    const rt::Vec2 door{street::scaled(m_bFlip ? doorX : -doorX), m_genOffsetY};
    if (Player* zombie = battlefield::units().addEnemy(m_genZombieId, level(), 1, m_pos + door))
        zombie->m_bFlip = m_bFlip;
    // The next zombie is chosen only after the present one is out. If that was the last,
    // setMotion() in resumeRamming() hides the new choice again.
    m_ticker.reset(VXTicker::once);
    addGenAni();
    if (countUnloaded())
        resumeRamming();
}

void PlayerBossTruck::resumeRamming() {
    setMotion(Motion::Attack1);
    // Has to follow setMotion(), which sets the step to Opening; otherwise the opening row would
    // play after every attack.
    m_motionStep = AttackStep::Strike;
}

void PlayerBossTruck::procNormalAttack() {
    // The row played on the main clock may be another one, so the ramming row is set before the
    // hit check.
    m_aniRow = rammingRow;
    checkHit(AttackIndex::Attack1, nullptr);
    if (m_graphics->drawAni(m_ani, m_screenPos, rammingRow, &m_subTicker, false)) {
        // Each finished ram resets the attack info and the second clock together, ready for the
        // next.
        resetAttackInfo(AttackIndex::Attack1);
        m_subTicker.reset(VXTicker::once);
    }
}

void PlayerBossTruck::addGenAni() {
    chooseZombie(m_ani, zombieObject, battlefield::map().m_mapScale);
}

void PlayerBossTruck::resetGenAni() {
    hideZombie(m_ani, zombieObject);
}
