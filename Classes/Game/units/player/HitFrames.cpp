/*
 * Turns the hit frames of an attack into damage, healing, shots, effects and movement. checkHit is
 * the way in: procAttackInfo decides whether a hit is due, the frame names the attack type, the
 * damage is worked out into m_damageInfo, and dealHit picks the handler for the type. The handlers
 * read further numbers through hitValue, which depends on m_aniRow and m_currentHitFrame, so both
 * must still name the attack while they are read. Attacks that work through an effect hand it
 * their damage with armEffect, and the effect does the striking.
 */
#include "Game/units/Player.h"

#include "Game/data/Animations.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FX.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/Reach.h"
#include "Game/units/UnitArt.h"
#include "Game/units/UnitIds.h"
#include "engine/core/VXMath.h"
#include "engine/graphics/ScopedState.h"

using battlefield::roll;

namespace {

constexpr float healEffectSeconds = 1;
constexpr float pushRate = 5;
constexpr float pushSeconds = 1;
constexpr float pushScatterStep = 5;
constexpr int pushScatterSteps = 9;
constexpr int randomTargetTries = 51;

float rollBelow(float size) {
    // The size is cut to a whole number, so 40.7 gives 0 to 39.
    return static_cast<float>(roll(0, static_cast<int>(size) - 1));
}

void addSpark(const Player& attacker, const Player& target) {
    const HITRECT& body = target.body();
    const rt::Vec2 spot{body.x + rollBelow(body.width), body.y + rollBelow(body.height)};
    // Light graphics draws no spark, but rolls its place all the same, so that the battle's random numbers, and so
    // every result, are those of full graphics.
    if (userData().m_options.lowGraphics)
        return;
    if (FX* spark = attacker.addHitEffect(target.m_pos + spot))
        spark->m_flip = attacker.m_bFlip;
}

// Without a blast the unit neither dies nor closes its attack.
void explode(Player& unit, int maxCount, const HITRECT& area) {
    unit.m_pos.x += area.x;
    FX* blast = battlefield::addEffect(nullptr, unit.hitValue(FrameValue::EffectRow), unit.m_pos,
                                       ratioToFloat(unit.hitValue(FrameValue::EffectSize)));
    if (!blast)
        return;
    unit.armEffect(*blast, maxCount, nullptr);
    // Comes after armEffect, which passes on m_damageInfo, so the blast ends up with damage worked
    // out without a skill.
    unit.getDamage(blast->m_damage, nullptr);
    // These two still have a closing step of their attack to play; other units die with the blast.
    if (isAnyOf(unit.id(), unitId::bomber, unitId::runningBomber))
        unit.startStep(AttackStep::Closing);
    else
        unit.setMotion(Motion::Die);
}

// Only the strike is armed. The ground effect lies under the units and does no damage, but if it
// can't be made there is no strike either. Both are flipped by the unit's side and not by the way
// it faces.
void callStorm(Player& unit, rt::Vec2 pos, const SkillInfo* skill, int maxCount) {
    VXAnimationInfo* ani = findOrLoadAnimation(stormArt::name);
    FX* ground = ani ? battlefield::addEffect(ani, stormArt::ground, pos) : nullptr;
    if (!ground)
        return;
    ground->m_downLayer = true;
    ground->m_side = unit.m_bEnemySide;
    ground->m_flip = unit.m_bEnemySide;
    if (FX* strike = battlefield::addEffect(ani, stormArt::strike, pos)) {
        strike->m_flip = unit.m_bEnemySide;
        strike->m_scale = unit.m_scale;
        strike->m_costume = unit.look();
        unit.armEffect(*strike, maxCount, skill);
    }
}

void heal(Player& healer, Player& patient) {
    VXInteger amount = healer.get(UnitStat::Attack) - VXMath::Instance()->rnd(healer.get(UnitStat::AttackSpread));
    // A factor of 0 means that the frame sets none, so the amount stays as it is instead of
    // becoming 0.
    if (const int factor = healer.hitValue(FrameValue::AttackValue); factor != 0)
        amount *= ratioToFloat(factor);
    patient.addDamage(amount);
    patient.showHpChange(amount, &healer);
    battlefield::addTimedEffect(healer.hitValue(FrameValue::EffectRow), patient.m_pos, healEffectSeconds);
    // showEmoticon ignores everyone but the main hero, so other patients show nothing.
    if (!healer.m_bEnemySide)
        patient.showEmoticon(emoticon::happy);
}

// Shared by push and pull. A unit whose push resistance reaches ratioOne can't be moved at all;
// below that the resistance plays no part here.
bool canBeMovedBy(const Player& mover, const HITRECT& area, const Player& unit) {
    const LaneSpan reach(area, mover.m_pos.x, mover.m_scale);
    return &unit != &mover && unit.canHit() && unit.getInt(UnitStat::PushResist) < ratioOne &&
           reach.overlapsOrPrecedes(LaneSpan(unit.body(), unit.m_pos.x, unit.m_scale));
}

// Draws at random up to 51 times instead of listing those in reach first. It can therefore return
// null although someone could be struck, and repeated calls may return the same opponent.
const Player* pickRandomOpponent(const Player& unit, const HITRECT& area) {
    const std::span<Player* const> opponents = unit.opponents();
    for (int attempt = 0; attempt < randomTargetTries && !opponents.empty(); ++attempt) {
        const Player* opponent = opponents[roll(0, static_cast<int>(opponents.size()) - 1)];
        if (unit.canStrike(area, *opponent))
            return opponent;
    }
    return nullptr;
}

} // namespace

// Returns true if a hit frame came up, even when it has no area and so strikes nobody. m_aniRow
// must already be the attack's row.
bool Player::checkHit(AttackIndex index, const SkillInfo* skill) {
    if (!procAttackInfo(index))
        return false;
    const auto type = static_cast<AttackType>(hitValue(FrameValue::AttackType));
    if (type <= AttackType::None)
        return false;
    if (const HITRECT* area = getHitRectByIdx(m_ani, m_aniRow, m_currentHitFrame, 0)) {
        // Worked out once per hit frame, before any target is chosen, so the handlers find
        // m_damageInfo ready.
        getDamage(m_damageInfo, skill);
        // A skill that does not exist becomes null here, so the handlers only have to test the
        // pointer.
        dealHit(index, type, skill && skill->exists() ? skill : nullptr, *area);
    }
    return true;
}

void Player::dealHit(AttackIndex index, AttackType type, const SkillInfo* skill, const HITRECT& area) {
    // What this counts depends on the type: the most targets for a normal hit or a pull, the
    // number of effects for EffectOnTargets.
    const int count = hitValue(FrameValue::AttackParameter);
    switch (type) {
    case AttackType::Normal:
    case AttackType::Explode: return doTYPE_ATT_NORMAL(count, type, skill, area);
    case AttackType::StraightShot:
    case AttackType::ThrownShot:
    case AttackType::HomingShot:
    case AttackType::SecondStraightShot:
    case AttackType::AnimatedShot: return doTYPE_ATT_ADD_BULLET(index, count, type, skill);
    case AttackType::Effect: return doTYPE_ATT_ADD_EFFECT(skill, area, count);
    case AttackType::HeroCopy: return doTYPE_ATT_ADD_PLAYER(skill, area);
    case AttackType::TeamBuff: return applyBuffToMyTeam(skill, area, count);
    case AttackType::Summon: return doTYPE_ATT_GEN(skill, area, hitValue(FrameValue::AttackValue), count);
    case AttackType::Direct:
        // There may be no target when the hit frame comes, and then the hit is lost.
        if (m_attackTarget)
            setHit(*m_attackTarget, skill);
        return;
    case AttackType::Heal:
        if (m_attackTarget)
            heal(*this, *m_attackTarget);
        return;
    case AttackType::Push: return doTYPE_ATT_ENEMY_MOVE(area);
    case AttackType::EffectOnTargets: return doTYPE_ATT_ENEMY_TARGET_ANI_ATTACK(count, area);
    case AttackType::Pull: return doTYPE_ATT_ENEMY_FORCED_MOVE(count, area);
    default: return;
    }
}

int Player::hitValue(FrameValue which) const {
    return m_graphics->getFrameInfo(m_ani, m_aniRow, m_currentHitFrame, which);
}

// Without a target this is the plain scaled distance; with one, the target has its say. Fractions
// are dropped.
int Player::getKnockBack(const Player* target) const {
    const float distance = loadScale() * static_cast<float>(hitValue(FrameValue::PushDistance));
    return static_cast<int>(target ? target->getKnockBackLen(distance) : distance);
}

void Player::knockDownBy(AreaType type) {
    const int resistance = getInt(UnitStat::ControlResist);
    // A plain knock-down needs a unit that can be hit and is not already down. The pushing kind
    // also works on one lying down, but not at full resistance. Other area types never knock down.
    const bool exposed = type == AreaType::KnockDown ? m_motion != Motion::Down && canHit()
                                                     : type == AreaType::KnockDownAndPush && resistance < ratioOne;
    // The order counts: the roll is made only for an exposed unit, and before the shield is asked,
    // so a shielded unit uses up a roll too.
    if (!exposed || resistance >= rollRatio() || getShieldBuffLive())
        return;
    // Lets the push move a unit that normally can't be moved, just while its motion is being set.
    const ScopedValue movable(m_bMovable, m_bMovable || type == AreaType::KnockDownAndPush);
    setMotion(Motion::Down);
}

FX* Player::addHitEffect(rt::Vec2 pos) const {
    return battlefield::addNamedEffect(m_ani, hitValue(FrameValue::EffectRow), pos,
                                       ratioToFloat(hitValue(FrameValue::EffectSize)));
}

// m_damageInfo must have been filled for this attack, as checkHit does before it calls a handler.
void Player::armEffect(FX& effect, int maxCount, const SkillInfo* skill) {
    effect.m_owner = this;
    effect.m_maxHits = maxCount;
    effect.arm(m_bEnemySide, m_damageInfo, skill);
    effect.setCanHitCheck(true);
}

// Called before targets are looked for, so a swing that strikes nobody raises the gauge as well
// and restarts its timer.
void Player::raiseCombo() {
    if (!isHero() || m_motion != Motion::Attack1)
        return;
    m_comboGauge = std::min(m_comboGauge + 1, m_comboMax);
    m_comboTimer = m_comboPeriod;
}

void Player::doTYPE_ATT_NORMAL(int maxCount, AttackType type, const SkillInfo* skill, const HITRECT& area) {
    raiseCombo();
    if (type == AttackType::Explode) {
        // An exploding unit goes off only with an opponent in its area; until then the hit frame
        // does nothing.
        if (findOpponent(area))
            explode(*this, maxCount, area);
        return;
    }
    // Reflected damage may kill the attacker midway and so change its row, which still has to name the sparks.
    const int row = m_aniRow;
    int hits = 0;
    // Goes over a snapshot and not the live list, since a hit can kill units while the loop is
    // running.
    for (Player* opponent : UnitSnapshot(opponents())) {
        if (!canStrike(area, *opponent))
            continue;
        setHit(*opponent, skill);
        opponent->knockDownBy(area.type);
        // Holds for the spark alone, so a row that the attacker got by dying is back in place
        // afterwards.
        const ScopedValue attackRow(m_aniRow, row);
        addSpark(*this, *opponent);
        // Counted after the hit: a limit of 3 stops after the third opponent, and a limit of 0
        // still lets one be struck.
        if (++hits >= maxCount)
            break;
    }
}

void Player::doTYPE_ATT_ADD_EFFECT(const SkillInfo* skill, const HITRECT& area, int maxCount) {
    const rt::Vec2 pos = m_pos + area.center() * m_scale;
    if (isAnyOf(id(), unitId::stormCaller, unitId::enemyStormCaller))
        return callStorm(*this, pos, skill, maxCount);
    FX* effect = addHitEffect(pos);
    if (!effect)
        return;
    const int size = hitValue(FrameValue::EffectSize);
    // No size in the frame means natural size, not 0. The unit's own scale comes on top.
    effect->m_scale = (size != 0 ? ratioToFloat(size) : 1) * m_scale;
    effect->m_side = m_bEnemySide;
    effect->m_flip = m_bFlip;
    effect->m_costume = look();
    effect->m_owner = this;
    // An area that is only a spawn point says where the effect appears, so the effect is left
    // unarmed and is just for show.
    if (area.type != AreaType::SpawnPoint)
        armEffect(*effect, maxCount, skill);
}

void Player::doTYPE_ATT_ENEMY_MOVE(const HITRECT& area) {
    for (Player* opponent : opponents()) {
        if (!canBeMovedBy(*this, area, *opponent) || !opponent->m_bMovable || opponent->m_bBackMove)
            continue;
        // Gives 0 to 45 in steps of 5, so that pushed units don't all end up on one spot.
        const float scatter = pushScatterStep * static_cast<float>(roll(0, pushScatterSteps));
        opponent->m_bKnockBack = true;
        // The goal lies past the far edge of the area. For an unflipped unit at 1000 with an area
        // from 20 to 120 and a scatter of 20 it is 1140, plus the graphics scale.
        opponent->m_knockTargetX = m_pos.x + area.x + (m_bFlip ? -scatter : area.width + scatter) + m_graphics->m_scale;
        opponent->m_knockRate = pushRate;
        opponent->m_stepTimer = pushSeconds;
    }
}

void Player::doTYPE_ATT_ENEMY_FORCED_MOVE(int maxCount, const HITRECT& area) {
    int pulled = 0;
    for (Player* opponent : opponents()) {
        // Bosses are never pulled. The main hero is, even while he counts as immovable.
        if (opponent->isBoss() || !canBeMovedBy(*this, area, *opponent) ||
            (!opponent->m_bMovable && !opponent->isMainHero()))
            continue;
        // Takes effect at once, without the slide that a push sets up. A unit of the player's side
        // at 500, with an area starting at 30 and scale 1, puts the opponent at 530.
        opponent->m_pos.x = m_pos.x + (m_bEnemySide ? area.x + area.width : area.x) * m_scale;
        if (++pulled >= maxCount)
            break;
    }
}

void Player::doTYPE_ATT_ENEMY_TARGET_ANI_ATTACK(int count, const HITRECT& area) {
    // The count serves twice: as the number of effects and as the most hits for each of them.
    for (int i = 0; i < count; ++i) {
        const Player* target = pickRandomOpponent(*this, area);
        // With no opponent found the effect still appears, in the middle of the area and at half
        // the map's height.
        const rt::Vec2 nobody{m_pos.x + area.centerX, battlefield::map().m_mapHalfHeight};
        if (FX* effect = addHitEffect(target ? target->m_pos : nobody)) {
            effect->m_flip = m_bFlip;
            armEffect(*effect, count, nullptr);
        }
    }
}
