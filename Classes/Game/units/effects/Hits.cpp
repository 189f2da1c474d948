/*
 * Lets an effect strike, or drag, the units of the other side. After init, which clears the skill
 * and sets the row, arm gives the side, damage and skill, and setCanHitCheck lists the frames of
 * the row that carry a hit area. procHitFrames counts down to these in turn, and fireHitFrame
 * passes the opponents it overlaps to setHit, which deals the damage through remoteHit. Pulling
 * effects and the vortex go round this countdown and look for opponents while drawing.
 */
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FXManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/Reach.h"
#include "Game/units/effects/RemoteHit.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr int lastVortexFrame = 17;

UnitSnapshot opponentsOf(const FX& effect) {
    // Strikes may change the side lists, so the hit loops walk a snapshot; pull only moves units
    // and walks the list itself.
    return UnitSnapshot(battlefield::units().opponentsOf(effect.m_side));
}

} // namespace

void FX::arm(bool enemySide, const DAMAGEINFO& damage, const SkillInfo* skill) {
    m_side = enemySide;
    m_damage = damage;
    if (skill && skill->exists())
        m_skill.copyForHits(*skill);
    else
        m_skill.set(SkillStat::Id, noId);
}

void FX::setCanHitCheck(bool on) {
    m_canHitCheck = on;
    if (on)
        setAttackInfo(m_row);
}

void FX::setAttackInfo(int row) {
    m_hitRow = row;
    m_hitCount = 0;
    const int frameCount = m_ani ? m_ani->frameCount(row) : 0;
    for (int index = 0; index < frameCount && m_hitCount < maxHitFrames; ++index) {
        const ANIFRAME& frame = *m_ani->findFrame(row, index);
        if (frame.areas.empty() || frame.areas.front().type == AreaType::SpawnPoint)
            continue;
        m_hitFrames[m_hitCount] = index;
        m_hitWaitInit[m_hitCount] = toSeconds(frame.start);
        ++m_hitCount;
    }
    resetAttackInfo();
}

void FX::resetAttackInfo() {
    m_hitWait = m_hitWaitInit;
    m_hitPos = 0;
    m_hitFramesDone = false;
}

bool FX::procAttackInfo() {
    // The waits are in animation time: at a speed of 1.5, a frame that starts at 0.3 seconds is
    // due after 0.2 seconds of battle.
    m_hitWait[m_hitPos] -= battlefield::battle().battleTime() * m_ticker.speed;
    return m_hitWait[m_hitPos] < 0;
}

void FX::procHitFrames() {
    if (m_hitStop || m_hitCount == 0 || !procAttackInfo())
        return;

    const int frame = m_hitFrames[m_hitPos];
    if (++m_hitPos < m_hitCount) {
        // The starts count from the beginning of the row, so the time already played comes off: a
        // start of 0.6 at 0.35 leaves 0.25.
        m_hitWait[m_hitPos] = m_hitWaitInit[m_hitPos] - toSeconds(m_ticker.time);
    } else {
        m_hitPos = 0;
        m_hitFramesDone = true;
        // After the last frame the check ends, so a row that loops does not strike again.
        m_canHitCheck = false;
        m_hitStop = true;
    }
    fireHitFrame(frame);
}

void FX::fireHitFrame(int frameIndex) {
    const ANIFRAME* frame = m_ani->findFrame(m_row, frameIndex);
    if (!frame || frame->areas.empty())
        return;
    const HITRECT& box = frame->areas.front().facing(m_flip);
    const int sparkRow = frame->value(FrameValue::EffectRow);
    const bool light = userData().m_options.lowGraphics;

    int hits = 0;
    for (Player* unit : opponentsOf(*this)) {
        if (unit->isDying() || !overlaps(box, *unit))
            continue;
        setHit(unit);
        unit->knockDownBy(box.type);
        if (sparkRow > 0)
            addSpark(*frame, *unit);
        // Counts each unit overlapped, even one that setHit turned away. A limit of 0 or less is
        // never met, so it means no limit.
        if (++hits == m_maxHits)
            break;
    }

    if (FX* impact = sparkRow != 0 && !light ? addNamedEffect(sparkRow, m_pos + box.center() * m_scale) : nullptr)
        impact->m_side = m_side;
}

void FX::addSpark(const ANIFRAME& frame, const Player& unit) const {
    // Light graphics draws no spark, but rolls its place all the same, so that the battle's random numbers, and so
    // every result, are those of full graphics.
    const rt::Vec2 spot = remoteHit::randomPointOn(unit);
    if (userData().m_options.lowGraphics)
        return;
    FXManager& effects = *battlefield::battle().effects();
    if (FX* spark = effects.playOnce(effects.m_hitAni, frame.value(FrameValue::EffectRow), spot,
                                     ratioToFloat(frame.value(FrameValue::EffectSize))))
        spark->m_flip = m_flip;
}

void FX::setHit(Player* unit) {
    if (!unit || !remoteHit::canStrike(*unit))
        return;
    const DamageResult result = remoteHit::roll(*unit, m_damage);
    if (m_showDamage && m_owner && !unit->m_bInvulnerable)
        m_owner->creditDamage(result.damage);
    // deal is true only for a killed unit, which it has already pushed; a survivor, or a unit hit
    // without damage, is pushed and buffed here.
    if (m_showDamage && remoteHit::deal(*unit, result, m_damage, m_owner))
        remoteHit::stealLife(m_owner, result.damage);
    else
        remoteHit::pushAndBuff(*unit, m_damage, m_skill, m_owner);
}

bool FX::overlaps(const HITRECT& box, const Player& unit) const {
    return LaneSpan(box, m_pos.x, m_scale).overlaps(LaneSpan(unit.body(), unit.m_pos.x, unit.m_scale));
}

// An effect that pulls fires no hit frames.
void FX::pull(const HITRECT& box) {
    for (Player* unit : battlefield::units().opponentsOf(m_side)) {
        const bool anchored = unit->kind() == DataKind::Base || unit->get(UnitStat::PushResist) >= ratioOne;
        // Closes the gap by a share equal to the time step: 100 away, a step of 0.02 seconds moves
        // the unit by 2.
        if (!unit->isDying() && !anchored && overlaps(box, *unit))
            unit->m_pos.x += (m_pos.x - unit->m_pos.x) * battlefield::battle().battleTime();
    }
    m_hitStop = true;
    m_canHitCheck = false;
}

bool FX::drawFXSkill2035() {
    if (m_ticker.frame > lastVortexFrame)
        return drawNormalFX();

    if (m_ani->hasArea(m_row, 0, 0))
        pull(m_ani->findFrame(m_row, 0)->areas.front().facing(m_flip));
    // The pull runs on each draw, but strikes come only as a frame is entered, up to frame 17.
    const HITRECT* box =
        enteredFrame(m_row) ? m_graphics->getHitRect(m_ani, m_row, m_ticker.frame, AreaType::Plain, m_flip) : nullptr;
    if (box) {
        for (Player* unit : opponentsOf(*this)) {
            if (unit->isDying() || !overlaps(*box, *unit))
                continue;
            setHit(unit);
            unit->knockDownBy(box->type);
        }
    }
    return drawNormalFX();
}
