/*
 * Draws a unit's current motion, frame by frame, and decides when that motion is over. drawMotion
 * picks the method for m_motion, which plays a row, moves the unit with setMove and watches for
 * the row's end, a timer or an opponent. What comes next is asked for through setMotion, so the
 * motion may already be another one when that call returns. Motions of several parts keep their
 * place in m_motionStep, and a unit that is finished sets m_bRemove instead of destroying itself.
 */
#include "Game/units/Player.h"

#include "Game/units/Battlefield.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr int reinforcementLeaveRow = 12;
constexpr float carriedRotation = 330;

// Army units of the hero kind are drawn from the hero row layout, so rows have to be chosen by
// this test and not by isHero alone.
bool hasHeroRows(const Player& unit) {
    return unit.isHero() || (unit.kind() == DataKind::Army && unit.subKind() == ArmySubKind::Hero);
}

bool isArmyOrZombie(const Player& unit) {
    return isAnyOf(unit.kind(), DataKind::Army, DataKind::Zombie);
}

bool splitsAtDeath(int id) {
    return isAnyOf(id, unitId::splitter, unitId::carrier, unitId::bloater, unitId::secondBloater);
}

} // namespace

void Player::drawMotion() {
    switch (m_motion) {
    case Motion::Idle: return drawMotionIdle();
    case Motion::Walk: return drawMotionWalk();
    case Motion::Attack1: return drawMotionAttack_1();
    case Motion::Attack2: return drawMotionAttack_2();
    case Motion::ParasiteAttack: return drawMotionParasiteAttack();
    case Motion::Stun: return drawMotionStun();
    case Motion::Down: return drawMotionDown();
    case Motion::Die: return drawMotionDie();
    case Motion::Skill1: return drawMotionSkill_1();
    case Motion::Skill2: return drawMotionSkill_2();
    case Motion::Skill3: return drawMotionSkill_3();
    case Motion::Gen: return drawMotionGen();
    case Motion::GenUnderGround: return drawMotionGenUnderGround();
    case Motion::GenAirborne: return drawMotionGenAirGenAirborne();
    case Motion::GenOnScreen: return drawMotionGenOnScreen();
    case Motion::GenZombieLab: return drawMotionGenZombieLab();
    case Motion::GetOff: return drawMotionGetOff();
    case Motion::ZombieMerge: return drawMotionZombieMerge();
    case Motion::ZombieNewMerge: return drawMotionZombieNewMerge();
    case Motion::BossGen: return drawMotionBossGen();
    case Motion::Victory: return drawMotionVictory();
    case Motion::Remove: return drawMotionRemove();
    default: return;
    }
}

void Player::drawMotionIdle() {
    const bool ended = playRow(zombieRow::idle);
    if (ended)
        m_ticker.reset(VXTicker::once);
    // A unit that moves by itself looks for a target only between two passes of the idle row; any
    // other looks on every frame.
    if (ended || !m_bAutoMove) {
        if (const Motion next = searchWhileIdle(); next != Motion::None)
            setMotion(next);
    }
    setMove();
}

Motion Player::searchWhileIdle() {
    if (!battlefield::isFighting())
        return Motion::None;
    if (!m_bAutoMove)
        m_searchDelay = 0;
    const Motion answer = canAttack();
    // Idle and Walk aren't attacks. A unit that moves by itself turns them into Walk, and any
    // other stays as it is.
    if (!isAnyOf(answer, Motion::None, Motion::Idle, Motion::Walk))
        return answer;
    return m_bAutoMove ? Motion::Walk : Motion::None;
}

void Player::drawMotionWalk() {
    playRow(zombieRow::walk);
    {
        // The mirror gives the step its sign, so the unit backs off still facing forward.
        const ScopedFlip direction(m_graphics, m_graphics->m_aniState.flip != m_bBackMove);
        setMove();
    }
    // Asked after the move, so that the answer fits the new position.
    const Motion answer = canAttack();
    // Comes before setMotion because entering Idle clears m_bBackMove, and this could set it
    // again.
    checkBackMove();
    if (!isAnyOf(answer, Motion::None, Motion::Walk))
        setMotion(answer);
}

void Player::drawMotionStun() {
    // Set before setMove, which reads the length of the step from m_aniRow. A unit of any other
    // kind keeps its row.
    if (hasHeroRows(*this))
        m_aniRow = heroRow::stun;
    else if (isArmyOrZombie(*this))
        m_aniRow = zombieRow::stun;
    setMove();
    playRow(m_aniRow);
    // Heroes wait for their next order, while armies and zombies walk on.
    if (delayProc(UnitTimer::Stun) && (isHero() || isArmyOrZombie(*this)))
        setMotion(isHero() ? Motion::Idle : Motion::Walk);
    // Leaving the stun already turns into a death inside setMotion when no health is left, so only
    // a unit that is still stunned needs the check.
    if (m_motion == Motion::Stun)
        dieIfSpent();
}

void Player::drawMotionDown() {
    if (playRow(hasHeroRows(*this) ? int{heroRow::down} : int{zombieRow::down})) {
        // Opens the lock that enterMotion closed; without this both calls below would be refused.
        m_bCanChangeMotion = true;
        // Uses the flag up, so the next fall doesn't stun again by itself.
        if (std::exchange(m_bStunAfterDown, false))
            setMotion(Motion::Stun);
        else
            setMotion(isHero() ? Motion::Idle : Motion::Walk);
    } else {
        dieIfSpent();
    }
    setMove();
}

// Plays the death row once, then keeps drawing the body while m_fadeTimer runs down.
void Player::drawMotionDie() {
    if (m_motionStep == DieStep::Fading) {
        m_fadeTimer -= frameTime();
        drawCorpse(m_fadeTimer);
    } else if (playRow(m_aniRow)) {
        startFading();
        // These units go as soon as the fall has ended, without waiting for the fade. An m_bRemove
        // that is already set stays set.
        m_bRemove = m_bRemove || splitsAtDeath(id());
    }
    setMove();
}

void Player::startFading() {
    // Serves as the alpha too: at 1 the body is solid, and after 0.25 of frameTime it is drawn at
    // 0.75.
    m_fadeTimer = 1;
    m_motionStep = DieStep::Fading;
}

void Player::drawCorpse(float alpha) {
    const ScopedAlpha fading(m_graphics, alpha);
    playRow(m_aniRow);
    // The main hero's unit isn't removed here, even when its fade is over.
    if (m_fadeTimer < 0 && !isMainHero())
        m_bRemove = true;
}

void Player::drawMotionVictory() {
    // Zombies go on idling instead of cheering, and so may still find a target.
    if (kind() == DataKind::Zombie)
        return drawMotionIdle();
    cheer(soldierRow::victory, soldierRow::victoryLoop);
    setMove();
}

// setMotion sets the step to 0, which is First. Victory starts with a ticker that plays once, so
// the end of the first row is seen; the plain reset then starts the looping row from its
// beginning.
void Player::cheer(int firstRow, int loopRow) {
    enum class Step { First, Loop };
    if (m_motionStep == Step::Loop) {
        playRow(loopRow);
    } else if (playRow(firstRow)) {
        m_motionStep = Step::Loop;
        m_ticker.reset();
    }
}

void Player::drawMotionRemove() {
    const bool isReinforcement = id() == unitId::reinforcement;
    // Rows count from zero, so a row count equal to the row's number is still one short. A unit
    // without a leaving row dies instead.
    if (!isReinforcement && (!m_ani || m_ani->rowCount() <= soldierRow::remove)) {
        // Not through playRow, which would overwrite the death row.
        drawAni(m_ani, m_screenPos, zombieRow::idle, &m_ticker);
        setMotion(Motion::Die);
    } else if (playRow(isReinforcement ? reinforcementLeaveRow : soldierRow::remove)) {
        m_bRemove = true;
    }
}

// Draws the unit at a point given by the caller and not at its own position, and doesn't call
// setMove, so it can't walk meanwhile.
void Player::drawMotionTaken(rt::Vec2 point) {
    m_aniRow = isHero() ? int{heroRow::remove} : int{zombieRow::idle};
    {
        const ScopedRotation slung(m_graphics, carriedRotation);
        drawAni(m_ani, point, m_aniRow, &m_ticker);
    }
    // The state lasts as long as m_attackTarget lives; once it is gone or dying, the unit goes
    // back to Idle.
    if (!m_attackTarget || m_attackTarget->isDying())
        setMotion(Motion::Idle);
}
