/*
 * Carries a hero through one painted frame. paint updates combo, position and buffs, then draws
 * the motion between the buffs' two drawing steps, and drawHeroMotion picks the approach target
 * before it hands over to the function for m_motion. Rows drawn by those functions come through
 * drawAni, where a newly entered frame sets off camera, effects and sound. raiseDust, called while
 * walking, also decides now and then whether the hero should back off.
 */
#include "Game/units/PlayerHero.h"

#include "Game/units/Battlefield.h"
#include "Game/units/FX.h"
#include "Game/units/UnitArt.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr float defaultComboMax = 3;
constexpr float offScreenX = -9999;
constexpr float backOffBodies = 1.5f;
// This close to its own end of the map, a hero stands its ground.
constexpr float lastStand = 10;
constexpr float dustSideStep = 5;

} // namespace

PlayerHero::PlayerHero() {
    m_comboMax = defaultComboMax;
}

void PlayerHero::paint() {
    decayCombo();
    setScreenPos();
    procPlayer();
    procBuff();
    preDrawBuff();
    {
        // Ends with the block, so the emoticon and the skill's name are not drawn at the hero's
        // size.
        const ScopedAniSize size(m_graphics, battlefield::map().m_mapScale * m_scale);
        drawHeroMotion();
        postDrawBuff();
    }
    procMainTainTime();
    drawEmoticon();
    drawSkillName(activeSkill());
    m_approachTimer -= frameTime();
}

void PlayerHero::decayCombo() {
    if (m_graphics->getAniPause())
        return;
    m_comboTimer -= frameTime();
    if (m_comboTimer < 0) {
        // The timer starts again from a full period, so a long frame costs one step at most.
        m_comboTimer = m_comboPeriod;
        m_comboGauge = std::max(m_comboGauge - m_comboMax / comboSteps, 0.0f);
    }
}

void PlayerHero::drawHeroMotion() {
    const ScopedFlip flip(m_graphics, m_bFlip);
    const ScopedCostume costume(m_graphics, look());
    // These calls may change m_motion, so they come before the switch and a new approach is drawn
    // in this same frame. The bus goes first; citizens count only without one.
    Player* bus = busGuardProc();
    m_approachTarget = bus ? bus : rescueModeProc();

    switch (m_motion) {
    case Motion::ComeCloseBus: return drawMotionComeCloseBus();
    case Motion::CitizenRescue: return drawMotionCitizenRescue();
    case Motion::Attack3: return drawMotionAttack_3();
    case Motion::Skill1:
    case Motion::Skill2:
    case Motion::Skill3: return drawSkill();
    case Motion::Hidden: m_screenPos.x = offScreenX; return;
    case Motion::Idle:
    case Motion::Walk:
    case Motion::Attack1:
    case Motion::Attack2:
    case Motion::Stun:
    case Motion::Down:
    case Motion::Die:
    case Motion::Gen:
    case Motion::BossGen:
    case Motion::Victory:
    case Motion::Remove: return drawMotion();
    default: return;
    }
}

bool PlayerHero::drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw) {
    // The ticker has to be asked before the graphics call at the end moves it on. Camera and sound
    // follow the hero's own animation, while frame effects follow the one being drawn, which may
    // be another.
    const ANIFRAME* ownFrame = enteredFrame(m_ani, row, *ticker);
    // An automatic hero leaves the camera alone.
    if (ownFrame && !m_bAutoMove)
        moveCamera(*ownFrame);
    if (const ANIFRAME* frame = enteredFrame(ani, row, *ticker)) {
        addUnderEffect(m_ani, *frame);
        if (FX* effect = addFrameEffect(ani, *frame))
            effect->m_side = m_bEnemySide;
    }
    if (ownFrame)
        playFrameSound(*ownFrame);
    return m_graphics->drawAni(ani, x, y, row, ticker, draw);
}

void PlayerHero::setMove() {
    // A skill shakes off any knock-back before the hero advances, unless the hero is frozen.
    if (isSkillMotion(m_motion) && !isFrozen())
        resetKnockBack();
    advance();
}

void PlayerHero::checkBackMove() {
    const std::optional<bool> tooClose = isTooClose(backOffBodies);
    // Without an answer the hero keeps the direction it had.
    if (!tooClose)
        return;
    const float roomBehind = m_bEnemySide ? battlefield::map().m_mapWidth - m_pos.x : m_pos.x;
    m_bBackMove = *tooClose && roomBehind >= lastStand * m_graphics->m_scale;
    if (m_bBackMove)
        m_bCanChangeMotion = true;
}

void PlayerHero::raiseDust() {
    // These early returns also skip the back-off check at the end, which therefore runs only when
    // a puff of dust is due.
    if (kind() == DataKind::EnemyHero || !m_effectAni)
        return;
    m_dustTimer -= frameTime();
    if (m_dustTimer >= 0)
        return;
    m_dustTimer = dustInterval;
    // Odd puffs go to one side and even ones to the other.
    const float side = ++m_dustCount % 2 != 0 ? dustSideStep : -dustSideStep;
    if (FX* dust = battlefield::addEffect(m_effectAni, dustRow, {m_pos.x, m_pos.y + loadScale() * side}))
        dust->m_downLayer = true;
    // Backing off unlocks the motion, which must not happen to a skill or a death begun in this frame.
    if (m_motion < Motion::Stun)
        checkBackMove();
}
