#pragma once

#include "engine/core/VXInteger.h"

#include <cstdint>

// One attack as its attacker describes it. Projectiles, effects and buffs keep a copy. Chances are in 1/10000.
struct DAMAGEINFO {
    int m_attribute = 0; // AttackAttribute; in a projectile's copy, the AttackIndex that launched it
    bool m_strongPush = false;
    bool m_noPush = false;
    VXInteger m_attack;
    VXInteger m_attackRange; // a random part of it is taken off the attack
    float m_pushDistance = 0;
    float m_hitFactor = 0;
    int m_critChance = 0;
    int m_critDamage = 0;
    std::uint8_t m_resistIndex = 0; // the AttackAttribute whose resistance applies
    int m_accuracy = 0;
    int m_pierceChance = 0;

    // The attack less a random part of the spread.
    VXInteger rollAttack() const;
};

// What an attack comes to on one target.
struct DamageResult {
    VXInteger damage;
    bool critical = false;
    bool miss = false;
    bool pierce = false;

    // Makes a damage of 0 one of 1 to 10.
    void raiseZeroToScratch();
};
