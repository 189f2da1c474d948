/*
 * Takes a unit from one motion to the next. setMotion is the gate: it may refuse a request or put
 * another motion in its place, then it clears the progress of the old motion and lets enterMotion
 * do the work that is due once at the start. m_bCanChangeMotion is the lock between them, closed
 * by a knock-down or a death and opened again by whoever ends that state. Death passes through the
 * same gate, and enterDeath tells the battle about it.
 */
#include "Game/units/Player.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/units/Battlefield.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitArt.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr float idleSeconds = 5;
constexpr float dyingPlaybackSpeed = 0.9f;
// Plus the hero's id.
constexpr int firstDeathCry = 300'000;
constexpr std::string_view noSkillName = "NONE";

// Motions that aren't named here, such as Walk and Stun, loop until something replaces them. Idle
// is played once so that drawMotionIdle notices the end of each pass.
bool playsOnce(Motion motion) {
    using enum Motion;
    return isSkillMotion(motion) ||
           isAnyOf(motion, Idle, Attack1, Attack2, Attack3, Down, Die, Gen, GenUnderGround, BossGen, Victory, Remove);
}

// The death row depends on which row layout the unit's art follows, not just on its kind: an army
// unit may use the zombie, hero or soldier layout. Other kinds keep the row they are showing.
int deathRowOf(const Player& unit) {
    switch (unit.kind()) {
    case DataKind::Hero: return heroRow::die;
    case DataKind::Army:
        if (unit.subKind() == ArmySubKind::Zombie)
            return zombieRow::die;
        if (unit.subKind() == ArmySubKind::Hero)
            return heroRow::die;
        return soldierRow::die;
    case DataKind::Zombie:
        if (unit.id() == unitId::runningBomber)
            return soldierRow::die;
        return zombieRow::die;
    case DataKind::Base: return soldierRow::die;
    default: return unit.m_aniRow;
    }
}

// Outside tutorials, the main hero's fall ends a normal stage.
bool losesTheStage(const Player& unit) {
    return unit.isMainHero() && battlefield::battle().mode() == BattleMode::NormalStage &&
           !VXGraphics::Instance()->m_tutorialFocus;
}

} // namespace

// A refused request is dropped, not kept for later, so the caller has to ask again.
void Player::setMotion(Motion motion) {
    // In a duel a death gets through even while the unit is locked, for example in a knock-down. A
    // paused animation still holds it back.
    if (motion == Motion::Die && !isDying() && battlefield::isDuel())
        m_bCanChangeMotion = true;
    if (!m_bCanChangeMotion || m_graphics->getAniPause() || (motion == Motion::Down && m_bInvulnerable))
        return;
    // Whatever was asked for, a unit without health dies instead, so callers needn't check health
    // before they change the motion.
    if (hp() <= 0 && !isDying())
        motion = Motion::Die;

    // These two can't be targeted while they walk; a change to another motion makes them
    // targetable again.
    if (isAnyOf(id(), unitId::stalker, unitId::secondStalker))
        m_bUntargetable = motion == Motion::Walk;
    // A boss left of the screen's centre stops walking and stands. With the centre at 400, a walk
    // asked for at 390 becomes Idle, and one at 410 goes ahead.
    const bool bossHasArrived = motion == Motion::Walk && isBoss() && m_pos.x < m_graphics->m_centerX;
    m_motion = motion == Motion::None || bossHasArrived ? Motion::Idle : motion;
    m_searchDelay = 0;
    m_motionStep = 0;
    m_motionCount = 0;
    m_ticker.reset(playsOnce(m_motion) ? VXTicker::once : VXTicker::endless);
    // Has to be last: enterDeath may call setMotion again, and the resets above would otherwise
    // spoil the motion that the inner call has set up.
    enterMotion();
}

void Player::enterMotion() {
    switch (m_motion) {
    case Motion::Idle:
        m_idleTimer = idleSeconds;
        m_bBackMove = false;
        break;
    case Motion::Attack1: enterAttack(AttackIndex::Attack1Open); break;
    case Motion::Attack2:
        announceSkill(skillCopyFor(Motion::Attack2));
        enterAttack(AttackIndex::Attack2Open);
        break;
    case Motion::Attack3: resetAttackInfo(AttackIndex::FinisherOpen); break;
    case Motion::Skill1:
        announceSkill(skillCopyFor(Motion::Skill1));
        enterAttack(AttackIndex::Skill1Open);
        break;
    case Motion::Skill2:
        announceSkill(skill2OpeningCopy);
        enterAttack(AttackIndex::Skill2Open);
        break;
    case Motion::Skill3: setRandomAttack(); break;
    case Motion::Stun: showEmoticon(emoticon::stunned); break;
    case Motion::Victory: showEmoticon(emoticon::happy); break;
    // Locked until drawMotionDown has played the fall to its end, or dieIfSpent breaks it off.
    case Motion::Down: m_bCanChangeMotion = false; break;
    case Motion::Die: enterDeath(); break;
    default: break;
    }
}

void Player::enterAttack(AttackIndex opening) {
    resetAttackInfo(opening);
    setRandomAttack();
}

// Shows the name for the player's side only, and not for army units of the hero kind. Empty skill
// slots and skills named NONE are passed over, leaving m_skillIndex unchanged.
void Player::announceSkill(int copy) {
    if (m_bEnemySide || subKind() == ArmySubKind::Hero || !m_skill[copy].exists() ||
        m_skill[copy].m_text == noSkillName)
        return;
    m_skillIndex = copy;
    startSkillName();
}

void Player::enterDeath() {
    // This unit goes underground instead of dying. The lock follows setMotion, which would refuse
    // the change if it were already closed.
    if (id() == unitId::burrower) {
        setMotion(Motion::GenUnderGround);
        m_bCanChangeMotion = false;
        return;
    }
    m_bCanChangeMotion = false;
    m_aniRow = deathRowOf(*this);

    const bool lost = losesTheStage(*this);
    // A unit with life time left, as a summoned one may have, skips both the report to the battle
    // and the slowed fall.
    if (m_lifeTime <= 0) {
        battlefield::battle().procEnemyDie(this);
        // The battle slows down to show the fall.
        if (lost && !battlefield::units().m_spareUnitA)
            battlefield::battle().playInSlowMotion();
        else
            m_ticker.setSpeed(dyingPlaybackSpeed);
    }
    // Hero 7 cries with sound 300007.
    if (isMainHero() && isHero())
        battlefield::playSound(firstDeathCry + id());
    if (lost)
        battlefield::battle().lose();
    if (battlefield::isHeroBattle() && userData().m_heroBattle)
        userData().m_heroBattle->markDown(this);
}

void Player::dieIfSpent() {
    if (hp() > 0 || isDying())
        return;
    // A knock-down holds the lock, so it has to be opened or setMotion would refuse the death.
    m_bCanChangeMotion = true;
    setMotion(Motion::Die);
}

// Restarts the ticker to play once, so that playRow can report the end of the new step.
// m_motionCount carries on from the step before.
void Player::startStep(StateId step) {
    m_motionStep = step;
    m_ticker.reset(VXTicker::once);
}
