/*
 * Fires what an animation frame carries besides its picture: a sound, effects above or below the
 * units, and a camera move. Player::drawAni does so when the ticker has just entered a frame, then
 * passes the draw on to the graphics. Motions reach it mostly through playRow, which also records
 * the row, and whose second form deals the attack's hits before drawing.
 */
#include "Game/units/Player.h"

#include "Game/units/Battlefield.h"
#include "Game/units/FX.h"
#include "engine/graphics/VXGraphics.h"

namespace {

const AREAINFO* findArea(const ANIFRAME& frame, AreaType type) {
    const auto found = std::ranges::find(frame.areas, type, &AREAINFO::type);
    return found != frame.areas.end() ? &*found : nullptr;
}

void takeSizeAndSide(FX& effect, const Player& unit) {
    effect.m_scale = unit.m_scale;
    effect.m_side = unit.m_bEnemySide;
}

} // namespace

bool Player::drawAni(VXAnimationInfo* ani, rt::Vec2 point, int row, VXTicker* ticker, bool draw) {
    return drawAni(ani, point.x, point.y, row, ticker, draw);
}

bool Player::drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw) {
    // Read before the graphics call, which is given the ticker to advance. The ticker is
    // dereferenced here, so it must not be null.
    if (const ANIFRAME* frame = enteredFrame(ani, row, *ticker)) {
        // An untargetable unit makes no frame sounds, but its effects still appear.
        if (!m_bUntargetable)
            playFrameSound(*frame);
        if (FX* effect = addFrameEffect(ani, *frame)) {
            takeSizeAndSide(*effect, *this);
            // A screen effect without a spawn point belongs to the view and not to the unit, so it
            // is moved to the graphics' anchor.
            if (!findArea(*frame, AreaType::SpawnPoint) && findArea(*frame, AreaType::ScreenEffect)) {
                effect->m_followOwner = true;
                effect->m_pos = m_graphics->m_anchorX.front();
            }
        }
        if (FX* effect = addUnderEffect(ani, *frame))
            takeSizeAndSide(*effect, *this);
        moveCamera(*frame);
    }
    return m_graphics->drawAni(ani, x, y, row, ticker, draw);
}

bool Player::playRow(int row) {
    m_aniRow = row;
    return drawAni(m_ani, m_screenPos, row, &m_ticker);
}

bool Player::playRow(int row, AttackIndex hits, const SkillInfo* skill) {
    // Remembered before the hit, to tell afterwards whether the unit is still in the same attack.
    const Motion motion = m_motion;
    const StateId step = m_motionStep;
    m_aniRow = row;
    // The hit reads its values from m_aniRow, so the row has to be set first.
    checkHit(hits, skill);
    const bool ended = drawAni(m_ani, m_screenPos, row, &m_ticker);
    // Its own hit can kill or stun it, and then the attack has no end to go on from.
    return ended && m_motion == motion && m_motionStep == step;
}

const ANIFRAME* Player::enteredFrame(const VXAnimationInfo* ani, int row, const VXTicker& ticker) {
    return ani && ticker.newFrame ? ani->findFrame(row, ticker.frame) : nullptr;
}

void Player::playFrameSound(const ANIFRAME& frame) const {
    if (const int sound = frame.value(FrameValue::Sound); sound > 0 && m_graphics->m_drawEnabled)
        battlefield::playSound(sound);
}

FX* Player::addAnchoredEffect(VXAnimationInfo* ani, const ANIFRAME& frame, int rowValue) const {
    if (rowValue == 0)
        return nullptr;
    // The effect starts at the centre of the frame's spawn point, scaled with the unit, or at the
    // unit's position if there is none.
    const HITRECT* anchor = getRect(findArea(frame, AreaType::SpawnPoint));
    FX* effect =
        battlefield::addNamedEffect(ani, rowValue, anchor ? m_pos + anchor->center() * m_scale : m_pos, m_scale);
    if (effect) {
        effect->m_flip = m_bFlip;
        effect->m_costume = look();
    }
    return effect;
}

FX* Player::addFrameEffect(VXAnimationInfo* ani, const ANIFRAME& frame) const {
    // On a hit frame the row belongs to the hit.
    if (frame.value(FrameValue::AttackType) != 0)
        return nullptr;
    return addAnchoredEffect(ani, frame, frame.value(FrameValue::EffectRow));
}

FX* Player::addUnderEffect(VXAnimationInfo* ani, const ANIFRAME& frame) const {
    // Unlike the effect above the units, this one may also come with a hit frame.
    FX* effect = addAnchoredEffect(ani, frame, frame.value(FrameValue::UnderEffectRow));
    if (effect)
        effect->m_downLayer = true;
    return effect;
}

void Player::moveCamera(const ANIFRAME& frame) const {
    battlefield::moveCamera(frame, loadScale());
}
