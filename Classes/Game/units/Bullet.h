#pragma once

#include "Game/data/units/SkillInfo.h"
#include "Game/units/DamageInfo.h"
#include "engine/core/WeakPtr.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <array>

class FX;
class Player;
enum class AreaType;
enum class FrameValue;
struct HITRECT;
struct VXAnimationInfo;

// Numbered as the attack types that launch them.
enum class BulletKind {
    Straight = 2,
    Aimed = 3,      // flies straight to its target point and lands there
    Homing = 5,     // turns toward its target point and lands there
    Piercing = 6,   // as Straight, but its last hit does not end it
    Stationary = 12 // plays its row once, and hits only through the effects that it sets off
};

// The fields of a projectile that hold no memory, and so start afresh with each use of a slot.
struct BulletState {
    static constexpr int maxHitUnits = 10;
    static constexpr float startingTurnRate = 0.1f;

    BulletKind m_kind = BulletKind::Straight;
    bool m_bLive = false; // launched, and its slot not yet freed
    bool m_bAlive = false;
    bool m_bLanded = false; // it waits for its particles to die out
    bool m_bParticle = false;
    float m_age = 0;

    VXAnimationInfo* m_ani = nullptr;
    int m_row = 0;
    int m_look = 0;
    float m_size = 1;
    bool m_bFlip = false;
    bool m_bRotate = false;

    rt::Vec2 m_pos;
    rt::Vec2 m_screenPos;
    rt::Vec2 m_targetPos;
    float m_speed = 1; // per drawn frame; per second when homing
    float m_angle = 0; // radians
    float m_turnRate = startingTurnRate;
    bool m_bHoming = false;

    bool m_side = false; // the enemy's: it hits the user's units
    WeakPtr<Player> m_owner;
    DAMAGEINFO m_damageInfo;
    int m_pierce = -1;
    // Only ever compared: a unit may have left since.
    std::array<const Player*, maxHitUnits> m_hitUnits{};

    VXAnimationInfo* m_impactAni = nullptr;
    int m_impactRow = 0;
    float m_impactSize = 0;
    int m_param = 0;            // the most units that an impact effect hits
    bool m_bImpactPlain = true; // the impact row has no hit areas, so the projectile deals the damage itself
};

// A projectile. Its launcher takes it from BulletManager::findEmtpy, calls init and fills in the rest.
class Bullet : public BulletState {
public:
    Bullet();

    // A null animation is the shared one. Of the owner it takes only the side.
    void init(BulletKind kind, VXAnimationInfo* ani, int row, rt::Vec2 start, const Player* owner);
    void recycle();
    // True when the projectile has finished.
    bool paint();

    void setTargetPos(rt::Vec2 target);
    void setCurrentRadian(rt::Vec2 target);
    void setTurnSpeed(rt::Vec2 target);
    void addParticle() { m_bParticle = true; }

    // Hits the unit if it can. Without a unit, tests whether the projectile has arrived.
    bool hitCheck(Player* unit, const HITRECT& area);
    void setHit(Player* unit);

    const HITRECT* getRectForAttack(int row, int frame, int index) const;
    const HITRECT* getRect(int row, int frame, AreaType type) const;
    int getFrameOption(int row, int frame, FrameValue which) const;

    SkillInfo m_skill;
    VXTicker m_ticker;

private:
    bool isStraight() const { return m_kind == BulletKind::Straight || m_kind == BulletKind::Piercing; }
    void fly();
    void steer();
    void hitOpponents();
    bool hitCheckStraight(Player& unit, const HITRECT& area);
    bool hitCheckAtTarget(Player& unit, const HITRECT& area);
    bool hasArrived(const HITRECT& area) const;
    void dealDamage(Player& unit);
    void addHitImpact(const Player& unit);
    FX* addImpact(VXAnimationInfo* ani, rt::Vec2 pos, float size) const;
    void finish();
    void draw();
    void setOffEffects() const;
    void fadeParticles();
};
