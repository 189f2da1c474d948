/*
 * Flies the battle's projectiles and turns their contact with units into damage or effects. A
 * launcher calls init, then fills in the other fields and the target; from then on each paint
 * moves the shot, tests it against the other side, draws it, and in the end waits for its
 * particles. Two flags carry it through: m_bLanded ends flight and hits, and a false m_bAlive
 * makes paint report the shot as finished. Damage comes from the shot itself when m_bImpactPlain
 * is set, and otherwise from the effect that it leaves behind.
 */
#include "Game/units/Bullet.h"

#include "Game/units/Battlefield.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/Reach.h"
#include "Game/units/UnitIds.h"
#include "Game/units/effects/RemoteHit.h"
#include "content/art/cannonball/projectiles.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/ScopedState.h"

#include <numbers>

namespace {

constexpr float clockSpeed = 1.5f;
constexpr float fullTurn = 2 * std::numbers::pi_v<float>;
constexpr float degreesPerRadian = 360 / fullTurn;

// A straight shot stays this close to the horizontal, in degrees clockwise from the right.
constexpr int steepestDown = 10;
constexpr int steepestUp = -5;
constexpr int steepestLeft = 175;

// In radians a second: at a distance of 300 and a scale of 1 the rate is 0.1.
constexpr float turnRateAtUnitDistance = 30;
constexpr float turnRateGain = 0.01f; // each frame, so that it cannot circle for ever
constexpr float weakeningPerHit = 0.9f;

// The row of a stationary projectile that scatters harmless bursts ahead of it.
namespace scatter {
constexpr int row = art::cannonball::scatter::row;
constexpr int firstFrame = 10;
constexpr float distance = 360;
constexpr rt::Vec2 step{100, 50};
constexpr int fewestSteps = 1;
constexpr int mostSteps = 3;
} // namespace scatter

float randomStep(int min, int max) {
    return static_cast<float>(VXRandomUtility::getRandomIntValue(min, max));
}

float headingOf(rt::Vec2 way) {
    return std::atan2(way.y, way.x);
}

bool isStrictlyWithin(float value, float start, float length) {
    return start < value && value < start + length;
}

bool stopsStraightShots(const Player& unit) {
    return unit.getShieldBuffLive() || (unit.id() == unitId::shieldHero && unit.m_motion == Motion::Skill1);
}

} // namespace

Bullet::Bullet() {
    // The most linked pieces that a shot's art has.
    constexpr int linkedPieces = 4;
    m_ticker.setSpeed(clockSpeed);
    m_ticker.reserveSubStates(linkedPieces);
    m_skill.set(SkillStat::Id, noId);
}

void Bullet::recycle() {
    static_cast<BulletState&>(*this) = {};
    m_ticker.reset();
    m_skill.set(SkillStat::Id, noId);
}

// Has to come before the launcher's other settings, as recycle wipes them. A null owner puts the
// shot on the user's side. The Homing kind does not switch on m_bHoming here, and m_owner stays
// null.
void Bullet::init(BulletKind kind, VXAnimationInfo* ani, int row, rt::Vec2 start, const Player* owner) {
    recycle();
    m_kind = kind;
    m_bLive = true;
    m_bAlive = true;
    m_ani = ani ? ani : battlefield::battle().bullets()->m_ani;
    m_row = row;
    m_pos = start;
    m_targetPos = start;
    m_side = owner && owner->m_bEnemySide;
    m_bFlip = kind == BulletKind::Stationary;
    m_bRotate = !m_bFlip;
    m_impactAni = battlefield::battle().effects()->m_hitAni;
}

void Bullet::setTargetPos(rt::Vec2 target) {
    m_targetPos = target;
    setCurrentRadian(target);
    setTurnSpeed(target);
}

void Bullet::setCurrentRadian(rt::Vec2 target) {
    m_angle = headingOf(target - m_pos);
    if (!isStraight())
        return;
    // The whole degrees serve for the comparison, and a heading within the limits keeps its
    // fraction. To the right, 20 becomes 10 and -20 becomes -5; to the left, 160 becomes 175, and
    // so does -170, since headings above the horizontal are negative.
    const int degrees = static_cast<int>(m_angle * degreesPerRadian);
    const int allowed =
        target.x >= m_pos.x ? std::clamp(degrees, steepestUp, steepestDown) : std::max(degrees, steepestLeft);
    if (allowed != degrees)
        m_angle = static_cast<float>(allowed) / degreesPerRadian;
}

void Bullet::setTurnSpeed(rt::Vec2 target) {
    if (const float distance = std::hypot(target.x - m_pos.x, target.y - m_pos.y); distance > 0)
        m_turnRate = VXGraphics::Instance()->m_scale * turnRateAtUnitDistance / distance;
}

// The shot moves before its screen point is taken, and hits before it is drawn. The tests of
// m_bLanded are separate ifs because a hit or the end of a row can land it midway, and its
// particles are then looked at in the same paint.
bool Bullet::paint() {
    const MapView& camera = battlefield::map();
    const bool flies = m_kind != BulletKind::Stationary;
    m_age += VXGraphics::Instance()->m_deltaTime;
    if (flies && !m_bLanded)
        fly();
    m_screenPos = camera.toScreen(m_pos);

    if (m_bAlive && !m_bLanded && flies)
        hitOpponents();
    if (m_bAlive && !m_bLanded)
        draw();
    if (m_bAlive && m_bLanded)
        fadeParticles();

    // Leaving the map sideways ends the shot at once, even with particles still alive.
    if (m_pos.x < 0 || m_pos.x > camera.m_mapWidth)
        m_bAlive = false;
    return !m_bAlive;
}

void Bullet::fly() {
    // Only homing speed is scaled by time: 240 a second at 1/60 s moves the shot by 4, while a
    // plain speed of 8 moves it by 8 in every drawn frame.
    float distance = m_speed;
    if (m_bHoming) {
        steer();
        distance *= VXGraphics::Instance()->m_deltaTime;
    }
    m_pos = m_pos + rt::Vec2{std::cos(m_angle), std::sin(m_angle)} * distance;
}

void Bullet::steer() {
    const float most = m_turnRate * VXGraphics::Instance()->m_deltaTime;
    // The remainder gives the shorter way round: from 170 to -170 degrees it is +20, not -340.
    const float wanted = std::remainder(headingOf(m_targetPos - m_pos) - m_angle, fullTurn);
    m_angle = std::remainder(m_angle + std::clamp(wanted, -most, most), fullTurn);
    m_turnRate += turnRateGain;
}

void Bullet::hitOpponents() {
    if (const HITRECT* area = getRectForAttack(m_row, m_ticker.frame, 0)) {
        for (Player* unit : UnitSnapshot(battlefield::units().opponentsOf(m_side))) {
            if (!hitCheck(unit, *area))
                continue;
            addHitImpact(*unit);
            // hitCheck has already used up one hit of a straight shot: launched with m_pierce at
            // 2, it flies on after the first unit and finishes on the second.
            if (m_pierce <= 0 && m_kind != BulletKind::Piercing) {
                finish();
                return;
            }
        }
    }

    // With y growing downward, the shot has passed its target point and goes off even if it hit
    // nobody. The target must therefore not lie above the start, or the shot lands at once.
    if (!isStraight() && m_pos.y > m_targetPos.y) {
        addImpact(battlefield::battle().effects()->m_hitAni, m_pos, m_impactSize);
        finish();
    }
}

// Tests once for each animation frame entered, not for each paint. A false result may still have
// ended the shot: a straight one that meets a unit again with m_pierce at 0 is over.
bool Bullet::hitCheck(Player* unit, const HITRECT& area) {
    if (!m_ticker.newFrame)
        return false;
    if (!unit) {
        const bool arrived = !isStraight() && hasArrived(area);
        m_bAlive = m_bAlive && !arrived;
        return arrived;
    }
    if (unit == m_owner || unit->isDying())
        return false;
    if (std::ranges::count(m_hitUnits, unit) > 0) {
        if (isStraight() && m_pierce == 0)
            m_bAlive = false;
        return false;
    }
    if (!unit->area(AreaType::Body))
        return false;
    return isStraight() ? hitCheckStraight(*unit, area) : hitCheckAtTarget(*unit, area);
}

bool Bullet::hitCheckStraight(Player& unit, const HITRECT& area) {
    // The initial -1 hits nobody, so the launcher of a straight shot has to set m_pierce.
    if (m_pierce < 0 || !isStrictlyWithin(unit.m_pos.x, m_pos.x + area.x, area.width)) {
        if (m_pierce <= 0)
            m_bAlive = false;
        return false;
    }
    if (!unit.canHit())
        return false;
    --m_pierce;
    setHit(&unit);
    return true;
}

// Where the unit stands along the lane does not matter: to hit a stretch only, use an impact row with hit areas.
bool Bullet::hitCheckAtTarget(Player& unit, const HITRECT& area) {
    const bool atTarget = isStrictlyWithin(m_targetPos.x, m_pos.x + area.x, area.width) &&
                          isStrictlyWithin(m_targetPos.y, m_pos.y + area.y, area.height);
    if (!atTarget || m_pos.y <= unit.m_pos.y || !unit.canHit())
        return false;
    setHit(&unit);
    return true;
}

bool Bullet::hasArrived(const HITRECT& area) const {
    // LaneSpan compares stretches along x, so the area's y and height go in as x and width to
    // compare the vertical ones as well.
    const HITRECT upright{.x = area.y, .width = area.height};
    return m_targetPos.y < m_pos.y && LaneSpan(area, m_pos.x, 1).overlaps({area, m_targetPos.x, 1}) &&
           LaneSpan(upright, m_pos.y, 1).overlaps({upright, m_targetPos.y, 1});
}

// Records the unit so that it is not hit twice. One that cannot be struck is left out and can be
// tried again; once all ten entries are taken, further units go unrecorded.
void Bullet::setHit(Player* unit) {
    if (!unit || (m_bImpactPlain && !remoteHit::canStrike(*unit)))
        return;
    if (m_bImpactPlain)
        dealDamage(*unit);
    if (const auto entry = std::ranges::find(m_hitUnits, nullptr); entry != m_hitUnits.end())
        *entry = unit;
}

void Bullet::dealDamage(Player& unit) {
    const DamageResult result = remoteHit::roll(unit, m_damageInfo);
    // m_noPush holds back the buffs and the life steal too, not just the push.
    if (!remoteHit::deal(unit, result, m_damageInfo, m_owner) && !m_damageInfo.m_noPush) {
        remoteHit::pushAndBuff(unit, m_damageInfo, m_skill, nullptr);
        remoteHit::stealLife(m_owner, result.damage);
    }
    m_damageInfo.m_attack *= weakeningPerHit;
    m_damageInfo.m_attackRange *= weakeningPerHit;
    if (isStraight() && stopsStraightShots(unit))
        m_bAlive = false;
}

void Bullet::addHitImpact(const Player& unit) {
    const bool onBody = m_kind == BulletKind::Straight;
    FX* impact = addImpact(m_impactAni, onBody ? remoteHit::randomPointOn(unit) : m_pos, 1);
    if (!impact)
        return;
    impact->m_owner = m_owner;
    if (m_bImpactPlain)
        return;
    impact->m_maxHits = m_param;
    if (!onBody)
        m_pierce = 0;
}

FX* Bullet::addImpact(VXAnimationInfo* ani, rt::Vec2 pos, float size) const {
    FX* impact = battlefield::battle().effects()->playOnce(ani, m_impactRow, pos, size);
    if (impact) {
        impact->arm(m_side, m_damageInfo, &m_skill);
        // With a plain impact the shot deals the damage, so the effect must not hit as well.
        impact->setCanHitCheck(!m_bImpactPlain);
    }
    return impact;
}

// It stays until its particles have died out, which without any is within this paint.
void Bullet::finish() {
    m_ticker.stopParticle();
    m_bLanded = true;
    // Undoes a false set by the same hit, for instance by a shield, since paint waits for
    // particles only while this is true.
    m_bAlive = true;
}

void Bullet::draw() {
    VXGraphics* g = VXGraphics::Instance();
    const ScopedAniState restored(g);
    g->setAniRotate(m_bRotate ? m_angle * degreesPerRadian : 0);
    g->setAniFlip(!m_bRotate && m_bFlip);
    g->setAniSize(battlefield::map().m_mapScale * m_size);
    g->setAniCostume(m_look);

    const bool stationary = m_kind == BulletKind::Stationary;
    if (stationary && m_ticker.newFrame)
        setOffEffects();
    if (battlefield::battle().drawAni(m_ani, m_screenPos.x, m_screenPos.y, m_row, &m_ticker, true) && stationary)
        finish();
}

void Bullet::setOffEffects() const {
    VXAnimationInfo* hitAni = battlefield::battle().effects()->m_hitAni;
    if (m_row != scatter::row) {
        if (const HITRECT* area = getRectForAttack(m_row, m_ticker.frame, 0))
            addImpact(hitAni, {m_pos.x + area->centerX, m_pos.y}, m_impactSize);
        return;
    }
    if (m_ticker.frame < scatter::firstFrame)
        return;

    // At animation scale 1 a burst lands 60 to 660 ahead, which is 360 less or plus 100 to 300,
    // and 50 up, level or 50 down.
    const float steps = randomStep(scatter::fewestSteps, scatter::mostSteps);
    const float direction = randomStep(0, 1) == 0 ? 1.0f : -1.0f;
    const rt::Vec2 offset{scatter::step.x * steps * direction, scatter::step.y * randomStep(-1, 1)};
    const rt::Vec2 center{m_pos.x + (m_side ? -scatter::distance : scatter::distance), m_pos.y};
    if (FX* burst = addImpact(hitAni, center + offset * m_ani->scale, 1))
        burst->m_showDamage = false;
}

// With drawing off there is nothing to wait for.
void Bullet::fadeParticles() {
    VXGraphics* g = VXGraphics::Instance();
    // Taken as finished until a live emitter shows otherwise. The emitters are stepped here
    // because a landed shot is no longer drawn.
    m_bAlive = false;
    for (const EmitterHandle emitter : m_ticker.emitters) {
        if (!g->m_drawEnabled || !g->getParticleAlive(emitter))
            continue;
        g->updateParticle(emitter, g->m_deltaTime, m_screenPos, g->m_particleOffset);
        m_bAlive = true;
    }
}

const HITRECT* Bullet::getRectForAttack(int row, int frame, int index) const {
    const VXAnimationInfo* ani = m_ani ? m_ani : battlefield::battle().bullets()->m_ani;
    return ani && ani->hasArea(row, frame, index) ? &ani->findFrame(row, frame)->areas[index].facing(m_bFlip) : nullptr;
}

const HITRECT* Bullet::getRect(int row, int frame, AreaType type) const {
    return VXGraphics::Instance()->getHitRect(m_ani, row, frame, type, m_bFlip);
}

int Bullet::getFrameOption(int row, int frame, FrameValue which) const {
    return VXGraphics::Instance()->getFrameInfo(m_ani, row, frame, which);
}
