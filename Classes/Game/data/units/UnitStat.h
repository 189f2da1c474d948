#pragma once

// The slots of a unit definition (PlayerInfo) and of a unit in battle (Player).
// Chances, speeds, sizes and resistances are in 1/10000. A `...Base` slot holds the value before passives and buffs.
enum class UnitStat {
    Id = 0,
    Kind = 1,    // DataKind
    SubKind = 2, // ArmySubKind
    Upgradable = 3,
    Owned = 4,
    Look = 5, // costume index of its animation
    Face = 6, // portrait frame; for an upgrade, the currency of its price
    Rarity = 7,
    Level = 8,
    Enchant = 9,
    Stars = 10,
    StoneKind = 11, // StoneKind
    Copies = 12,    // one slot for each grade
    EverObtained = 16,
    SeenInBook = 17,
    ExtraEvolution = 18,
    MoveSpeed = 19,
    MoveSpeedBase = 20,
    AttackSpeed = 21,
    AttackSpeedBase = 22,
    Accuracy = 23,
    Pierce = 25,
    PierceBase = 26,
    StunResist = 27,
    StunResistBase = 28,
    FreezeResist = 29,
    FreezeResistBase = 30,
    ConfuseResist = 31,
    ConfuseResistBase = 32,
    PushResist = 33,
    PushResistBase = 34,
    ControlResist = 35,
    ControlResistBase = 36,
    AllResist = 37,
    MeleeResist = 38, // this and the next two in the order of AttackAttribute
    RangedResist = 39,
    MagicResist = 40,
    AllResistBase = 41,
    MeleeResistBase = 42,
    RangedResistBase = 43,
    MagicResistBase = 44,
    Attribute = 45, // AttackAttribute
    LowAttackRatio = 46,
    CritChance = 47,
    CritChanceBase = 48,
    CritDamage = 49,
    CritDamageBase = 50,
    Evasion = 51,
    EvasionBase = 52,
    UpgradePrice = 54,
    HeroCooldown = 55, // always switched off
    Cooldown = 56,     // one slot for each of attack slots 0-4, in milliseconds; negative switches it off
    LinkedId = 61,
    LinkedGrade = 62,
    Size = 63, // calBaseStat clears every slot from here on
    SelfStun = 64,
    LifeSteal = 65,
    Reflect = 66,
    SpareRatio = 67, // always neutral
    Voice = 75,
    Attack = 76,
    AttackBase = 77,
    LowAttack = 78,
    LowAttackBase = 79,
    AttackSpread = 80,
    Hp = 81,
    MaxHp = 82,
    MaxHpBase = 83,
    Defence = 84,
    DefenceBase = 85,
    LevelUpPrice = 86,
    EnchantPrice = 87,
    GradeHp = 88, // this and the next two: one slot for each grade
    GradeDefence = 92,
    GradeAttack = 96,
    PriceSquareFactor = 104,
    PriceLevelFactor = 105,
    PriceConstant = 106,
    Count = 107,
};

// Steps through a run of slots, as in `UnitStat::Copies + grade`.
constexpr UnitStat operator+(UnitStat first, int offset) {
    return static_cast<UnitStat>(static_cast<int>(first) + offset);
}

// An army unit evolves through four grades; a deck chooses which of them fights.
inline constexpr int gradeCount = 4;

enum class ArmySubKind {
    None = -1,
    Hero = 0,    // built and animated like a hero
    Soldier = 1, // faces right
    Zombie = 2,  // an enemy's art, mirrored
};

enum class StoneKind { Zombie = 0, Unit = 1 };

enum class AttackAttribute { Melee, Ranged, Magic, Count };

namespace rarity {
inline constexpr int unlisted = -1;
inline constexpr int lab = 0;
inline constexpr int common = 1;
inline constexpr int rare = 2;
inline constexpr int epic = 3;
} // namespace rarity
