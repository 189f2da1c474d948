/*
 * Turns one hit frame of an attack into projectiles and effects. The areas of the frame say what
 * happens: a spawn point launches a bullet from there, and a screen effect area puts an effect
 * straight on the target. What the shots share is gathered once in a Volley. A bullet is first
 * initialised, then given its impact art, its target and its flight, and the damage is copied from
 * the unit last, so it flies on with values of its own.
 */
#include "Game/units/Player.h"

#include "Game/data/Ratio.h"
#include "Game/units/Battlefield.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FX.h"

#include <numbers>

namespace {

// A homing projectile moves by the second, the others by the frame.
constexpr float homingFactor = 70;
constexpr int halfTurn = 180;
constexpr int fullTurn = 360;

// How far the frame's shots look for a target: its first area that is no spawn point.
const HITRECT* rangeOf(const Player& unit, const ANIFRAME& frame) {
    // Relies on the order of AreaType: whatever comes before SpawnPoint counts as a range.
    const auto found =
        std::ranges::find_if(frame.areas, [](const AREAINFO& area) { return area.type < AreaType::SpawnPoint; });
    return found != frame.areas.end() ? unit.getRect(&*found) : nullptr;
}

rt::Vec2 endOf(const Player& unit, const HITRECT& range) {
    return {unit.m_pos.x + range.x + range.width, unit.m_pos.y};
}

// The middle of the body's lower edge, so aimed shots come down where the target stands.
rt::Vec2 feetOf(const Player& unit) {
    const HITRECT& body = unit.body();
    return unit.m_pos + rt::Vec2{body.centerX, body.y + body.height};
}

// A missing animation or an unknown row counts as having no areas.
bool hasAreas(const VXAnimationInfo* ani, int row) {
    const ANIROW* found = ani ? ani->findRow(row) : nullptr;
    return found && std::ranges::any_of(found->frames, [](const ANIFRAME& frame) { return !frame.areas.empty(); });
}

void setImpact(Bullet& bullet, const Player& unit) {
    // The sign picks the art: -12 means row 12 of the shooter's own animation, while 12 means row
    // 12 of the animation that the bullet already has.
    const int rowValue = unit.hitValue(FrameValue::EffectRow);
    if (rowValue < 0)
        bullet.m_impactAni = unit.m_ani;
    bullet.m_impactRow = std::abs(rowValue);
    bullet.m_impactSize = ratioToFloat(unit.hitValue(FrameValue::EffectSize));
    // Read last, as it needs both the animation and the row settled above.
    bullet.m_bImpactPlain = !hasAreas(bullet.m_impactAni, bullet.m_impactRow);
}

// Goes for the feet of an opponent within range, or for the far end of the range if there is none.
// Without a range only a stationary shot gets a target, the shooter's own place.
void aim(Bullet& bullet, const Player& unit, const HITRECT* range) {
    if (range) {
        const Player* target = unit.findOpponent(*range);
        bullet.setTargetPos(target ? feetOf(*target) : endOf(unit, *range));
    } else if (bullet.m_kind == BulletKind::Stationary) {
        bullet.setTargetPos(unit.m_pos);
    }
}

void setFlight(Bullet& bullet, const Player& unit) {
    switch (bullet.m_kind) {
    case BulletKind::Homing: {
        const int angle = unit.hitValue(FrameValue::LaunchAngle);
        // Mirrors the angle for a shooter that is flipped: 30 becomes 360 - 30 + 180 = 510, which
        // is the same direction as 150.
        const int degrees = unit.m_bFlip ? fullTurn - angle + halfTurn : angle;
        bullet.m_bHoming = true;
        bullet.m_angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / halfTurn;
        bullet.m_speed *= homingFactor;
        bullet.m_turnRate *= homingFactor;
        break;
    }
    case BulletKind::Straight:
    case BulletKind::Piercing: {
        // Flip and aim are weighed together: an unflipped unit that aims right shoots right, and
        // so does a flipped one that aims left.
        const bool toTheRight = unit.m_bFlip == (unit.m_aim == Facing::Left);
        // Replaces the target from aim. The shot keeps the height of its muzzle and heads for the
        // end of the map.
        bullet.setTargetPos({toTheRight ? battlefield::map().m_mapWidth : 0, bullet.m_pos.y});
        break;
    }
    case BulletKind::Stationary:
        // Keeps the x that aim has chosen but lies at the shooter's height.
        bullet.m_targetPos.y = unit.m_pos.y;
        bullet.m_ticker.reset(VXTicker::once);
        break;
    case BulletKind::Aimed: break;
    }
}

// What all the shots of one hit frame have in common.
struct Volley {
    AttackIndex index;
    BulletKind kind;
    int pierce;
    const SkillInfo* skill;
    const HITRECT* range;
};

void launch(Player& unit, const Volley& volley, const HITRECT& muzzle) {
    auto* bullets = battlefield::battle().bullets();
    // With no free bullet the shot is simply dropped, while the unit's attack goes on.
    Bullet* bullet = bullets ? bullets->findEmtpy() : nullptr;
    if (!bullet)
        return;
    const int rowValue = unit.hitValue(FrameValue::ProjectileRow);
    // Follows the same sign rule as setImpact: a negative row is taken from the shooter's
    // animation.
    bullet->init(volley.kind, rowValue < 0 ? unit.m_ani : nullptr, std::abs(rowValue), unit.m_pos + muzzle.center(),
                 &unit);
    bullet->m_owner = &unit;
    bullet->m_speed = unit.loadScale() * static_cast<float>(unit.hitValue(FrameValue::ProjectileSpeed));
    bullet->m_pierce = volley.pierce;
    bullet->m_param = volley.pierce;
    bullet->m_size = unit.m_scale;
    bullet->m_bFlip = unit.m_bFlip;
    bullet->m_look = unit.look();
    setImpact(*bullet, unit);
    // Has to come before setFlight, which overwrites or adjusts the target for some kinds.
    aim(*bullet, unit, volley.range);
    setFlight(*bullet, unit);

    // The changes below touch only the bullet's damage, not the unit's.
    bullet->m_damageInfo = unit.m_damageInfo;
    bullet->m_damageInfo.m_attribute = static_cast<int>(volley.index);
    if (!volley.skill)
        return;
    bullet->m_skill.copyForHits(*volley.skill);
    // Shots of an active skill carry a push distance of their own; the others keep the one copied
    // from the unit.
    if (volley.skill->kind() == DataKind::ActiveSkill)
        bullet->m_damageInfo.m_pushDistance = static_cast<float>(unit.getKnockBack(nullptr));
}

// Nothing flies here: the effect appears at the centre of the target's body, or at the end of the
// range when no one is in it. Without an effect the hit is left out.
void strikeAtTarget(Player& unit, const Volley& volley) {
    const Player* target = unit.findOpponent(*volley.range);
    if (FX* effect = unit.addHitEffect(target ? target->m_pos + target->body().center() : endOf(unit, *volley.range))) {
        effect->m_flip = unit.m_bFlip;
        unit.armEffect(*effect, volley.pierce, volley.skill);
    }
}

} // namespace

void Player::doTYPE_ATT_ADD_BULLET(AttackIndex index, int parameter, AttackType type, const SkillInfo* skill) {
    // Counted once for the hit frame, however many shots it fires.
    raiseCombo();
    // The result is used unchecked, so this must be called while the row of the hit frame is still
    // in m_aniRow.
    const ANIFRAME& frame = *m_ani->findFrame(m_aniRow, m_currentHitFrame);
    // The attack type is cast straight to the bullet kind, so the two enumerations must agree in
    // their values.
    const Volley volley{index, static_cast<BulletKind>(type), parameter, skill, rangeOf(*this, frame)};
    // A frame with three spawn points fires three bullets.
    for (const AREAINFO& area : frame.areas) {
        if (area.type == AreaType::SpawnPoint)
            launch(*this, volley, *getRect(&area));
        else if (area.type == AreaType::ScreenEffect)
            strikeAtTarget(*this, volley);
    }
}
