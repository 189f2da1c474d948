/*
 * Plays the hero's motions other than skills and approaches, with the end of a row, reported by
 * playRow, driving the steps. An attack goes from Opening through Strike to Closing: startStrike
 * readies the hits, chooseAfterStrike settles what follows and finishAttack leaves the attack. New
 * motions found by searching go through follow, which sends skills to doSkill. The override of
 * setMotion watches over these changes and ends a channelled skill that has been left.
 */
#include "Game/units/PlayerHero.h"

#include "Game/units/Battlefield.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "engine/graphics/VXGraphics.h"

namespace {

// The first half of the fade leaves the body opaque.
constexpr float corpseOpacity = 2;

// Only a unit battle holds a hero back from the end of the map.
bool hasReachedLanesEnd(const Player& hero) {
    // On a map 2000 wide at a scale of 1, the hero halts beyond 1900.
    constexpr float margin = 100;
    return battlefield::battle().mode() == BattleMode::UnitBattle &&
           hero.m_pos.x > battlefield::map().m_mapWidth - margin * hero.m_graphics->m_scale;
}

} // namespace

void PlayerHero::setMotion(Motion motion) {
    Player::setMotion(motion);
    // Looks at the motion that holds after the base call, not at the one asked for. A skill back
    // in its opening counts as a new one, so the old channelling ends there too.
    const bool stillInSkill = isSkillMotion(m_motion) && m_motionStep != AttackStep::Opening;
    if (!stillInSkill)
        stopChannelling();
}

void PlayerHero::follow(Motion answer) {
    // A skill needs doSkill to set its index and hits; setMotion alone would leave those of the
    // last cast. Skill2 gives index 1, which relies on the skill motions being consecutive.
    if (isSkillMotion(answer))
        doSkill(static_cast<int>(answer) - static_cast<int>(Motion::Skill1));
    else
        setMotion(answer);
}

void PlayerHero::drawMotionIdle() {
    if (playRow(heroRow::idle))
        m_ticker.reset(VXTicker::once);
    if (const Motion next = searchWhileIdle(); next != Motion::None)
        follow(next);
    setMove();
    dieIfSpent();
}

void PlayerHero::drawMotionWalk() {
    const bool passedTarget = m_approachTarget && m_approachTarget->m_pos.x < m_pos.x;
    // A target already behind makes the hero mark time in the idle row, though its motion stays
    // Walk. Backing off takes precedence.
    const int row = m_bBackMove ? heroRow::backOff : passedTarget ? heroRow::idle : heroRow::walk;
    m_aniRow = row;
    setMove();
    // The lane's end answers Idle and so stops the walk, while None and Walk let it go on.
    if (m_bAutoMove && !m_bBackMove && battlefield::isFighting()) {
        if (const Motion answer = hasReachedLanesEnd(*this) ? Motion::Idle : canAttack();
            !isAnyOf(answer, Motion::None, Motion::Walk))
            follow(answer);
    }
    playRow(row);
    raiseDust();
    dieIfSpent();
}

void PlayerHero::drawMotionAttack_1() {
    setMove();
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        // The opening of this attack has hits of its own, unlike those of the second attack and
        // the finisher.
        if (playRow(heroRow::attack1Open, AttackIndex::Attack1Open, nullptr))
            startStrike(AttackIndex::Attack1);
        break;
    case AttackStep::Strike:
        if (playRow(heroRow::attack1, AttackIndex::Attack1, nullptr)) {
            chooseAfterStrike(AttackIndex::Attack1);
            // A boss winds up anew for every blow.
            if (isBoss())
                m_motionStep = AttackStep::Closing;
        }
        break;
    case AttackStep::Closing:
        if (playRow(heroRow::attack1Close))
            finishAttack(m_nextMotion == Motion::Walk ? restingMotion() : m_nextMotion);
        break;
    }
}

void PlayerHero::drawMotionAttack_2() {
    setMove();
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(heroRow::attack2Open))
            startStrike(AttackIndex::Attack2);
        break;
    case AttackStep::Strike:
        if (playRow(heroRow::attack2, AttackIndex::Attack2, nullptr))
            chooseAfterStrike(AttackIndex::Attack2);
        break;
    case AttackStep::Closing:
        if (playRow(heroRow::attack2Close))
            finishAttack(m_nextMotion);
        break;
    }
}

void PlayerHero::drawMotionAttack_3() {
    setMove();
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(heroRow::finisherOpen)) {
            startStrike(AttackIndex::Finisher);
            // The gauge is spent when the opening row has ended, not when the finisher begins.
            m_comboGauge = 0;
        }
        break;
    case AttackStep::Strike:
        if (playRow(heroRow::finisher, AttackIndex::Finisher, nullptr)) {
            startStep(AttackStep::Closing);
            resetAttackInfo(AttackIndex::Finisher);
            m_searchDelay = 0;
        }
        break;
    case AttackStep::Closing:
        // The finisher chose nothing after its strike, so it asks for the next motion only now.
        if (playRow(heroRow::finisherClose))
            finishAttack(canAttack());
        break;
    }
}

void PlayerHero::startStrike(AttackIndex hits) {
    startStep(AttackStep::Strike);
    resetAttackInfo(hits);
}

void PlayerHero::chooseAfterStrike(AttackIndex hits) {
    checkBackMove();
    chooseNextAttack(hits);
    // Comes after chooseNextAttack so that backing off overrides the step chosen there: the hero
    // closes the attack instead of striking again.
    if (m_bBackMove)
        m_motionStep = AttackStep::Closing;
}

void PlayerHero::finishAttack(Motion answer) {
    // No answer means walking on. The stored choice is cleared below so that it can't steer a
    // later attack.
    follow(answer == Motion::None ? Motion::Walk : answer);
    m_nextMotion = Motion::None;
}

void PlayerHero::drawMotionGen() {
    // Stays locked until the entrance row ends, and is unlocked before setMotion is called below.
    m_bCanChangeMotion = playRow(heroRow::entrance);
    if (!m_bCanChangeMotion)
        return;
    m_bInvulnerable = false;
    setMotion(battlefield::battle().isPlaying() ? restingMotion() : Motion::Idle);
}

void PlayerHero::drawMotionVictory() {
    m_bCanChangeMotion = false;
    cheer(heroRow::victory, heroRow::victoryLoop);
}

void PlayerHero::drawMotionDie() {
    m_aniRow = heroRow::die;
    setMove();
    if (m_motionStep == DieStep::Fading) {
        // Taken before the timer runs down: with 0.25 left the corpse is drawn at 0.5.
        const float alpha = corpseOpacity * m_fadeTimer;
        m_fadeTimer -= frameTime();
        drawCorpse(alpha);
    } else if (playRow(heroRow::die)) {
        startFading();
    }
}

void PlayerHero::drawMotionRemove() {
    // Only marks the hero for removal; nothing is destroyed while it is being painted.
    if (playRow(heroRow::remove))
        m_bRemove = true;
}
