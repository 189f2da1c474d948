#pragma once

#include "Game/data/units/BuffType.h"
#include "Game/units/DamageInfo.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <array>

class BuffInfo;
struct VXAnimationInfo;

// No skill grants it.
inline constexpr BuffType invisibility = BuffType::Unnamed28;

constexpr bool isShield(BuffType type) {
    return type >= BuffType::AllShield && type <= BuffType::MagicShield;
}

// These come from a skill or from a basic hit, and act alike.
constexpr bool isFreeze(BuffType type) {
    return type == BuffType::Ice || type == BuffType::HitFreeze;
}
constexpr bool isBurn(BuffType type) {
    return type == BuffType::Flame || type == BuffType::HitFlame;
}
constexpr bool isPoison(BuffType type) {
    return type == BuffType::Poison || type == BuffType::HitPoison;
}
constexpr bool isConfusion(BuffType type) {
    return type == BuffType::Confuse || type == BuffType::HitConfuse;
}

// One buff that lies on a unit.
struct Buff {
    enum class State { Appearing, Shown, Ending };

    void clear();
    bool hasIcon() const { return m_icon != BuffIcon::None; }

    BuffType m_type = BuffType::None;
    bool m_bActive = false;
    float m_remain = 0; // seconds
    float m_duration = 0;
    VXTicker m_buffTicker;
    VXTicker m_hitTicker; // a shield's reaction to a hit
    bool m_bHitShown = false;
    State m_buffState = State::Appearing;
    BuffIcon m_icon = BuffIcon::None;
    rt::Vec2 m_iconPos;
    VXAnimationInfo* m_buffAni = nullptr;
    DAMAGEINFO m_buffDamage; // of each tick, or of a bomb
    float m_tickTimer = 0;
    bool m_bTickPhase = false;
    int m_amount = 0;
};

// What the buffs on a unit come to, one number for each type. Most multiply and rest at 1; some add and rest at 0.
class BuffFactors {
public:
    BuffFactors();

    float operator[](BuffType type) const { return m_factors[static_cast<std::size_t>(type)]; }
    float& operator[](BuffType type) { return m_factors[static_cast<std::size_t>(type)]; }
    void reset(BuffType type);

private:
    std::array<float, static_cast<std::size_t>(BuffType::Count)> m_factors{};
};

// How many types the run from first to last holds.
constexpr std::size_t typesFrom(BuffType first, BuffType last) {
    return static_cast<std::size_t>(last) - static_cast<std::size_t>(first) + 1;
}

// The buffs of a unit's own passive skills that wait for something to happen in a fight.
struct BuffHooks {
    struct LowHp {
        const BuffInfo* buff = nullptr;
        bool fired = false;
    };

    // Hooks the buff in by its type; false for a type that waits for nothing. It must live as long as the unit.
    bool add(const BuffInfo& buff);

    std::array<const BuffInfo*, typesFrom(BuffType::HitDefence, BuffType::HitConfuse)> onHit{};
    std::array<const BuffInfo*, typesFrom(BuffType::KillCrit, BuffType::KillHeal)> onKill{};
    const BuffInfo* rebirth = nullptr;
    std::array<LowHp, typesFrom(BuffType::LowHpDefence, BuffType::LowHpCrit)> lowHp{};
};
