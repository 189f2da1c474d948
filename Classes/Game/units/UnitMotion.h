#pragma once

// What a unit is doing. The order matters: rules ask whether a motion lies below Stun, or beyond the skills.
// A kind of unit may add a motion of its own above these.
enum class Motion : int {
    None = -1, // as an answer of the target search: carry on
    Idle = 0,
    Walk = 1,
    ComeCloseBus = 2,
    CitizenRescue = 3,
    Attack1 = 4,
    Attack2 = 5,
    Attack3 = 6, // a hero's combo finisher
    ParasiteAttack = 7,
    Stun = 8,
    Down = 9,
    Die = 10,
    Skill1 = 11,
    Skill2 = 12,
    Skill3 = 13,
    Gen = 14,
    GenUnderGround = 15,
    GenAirborne = 16,
    GenOnScreen = 17,
    Taken = 18, // carried by another unit
    GenZombieLab = 19,
    GetOff = 20,
    ZombieMerge = 21,
    ZombieNewMerge = 22,
    BossGen = 23,
    Victory = 24,
    Remove = 25,
    Hidden = 26,
};

constexpr bool isSkillMotion(Motion motion) {
    return motion >= Motion::Skill1 && motion <= Motion::Skill3;
}

// The values of Player::m_motionStep.
enum class AttackStep { Opening, Strike, Closing };
enum class DieStep { Falling, Fading };
enum class FlyInStep { Waiting, Flying, Landing }; // GenOnScreen; its effect moves the unit on to Landing

// The way a unit advances: the user's side to the right.
// Turned is a unit of the user's that stands on the far side of the world boss.
enum class Facing { Right = 0, Turned = 1, Left = 2 };

// A unit's DelayInfo timers. Those from Attack1 on are the cool-downs of its five attack slots.
enum class UnitTimer { Stun, Spare, Attack1, Attack2, Skill1, Skill2, Skill3, Count };

constexpr UnitTimer operator+(UnitTimer first, int offset) {
    return static_cast<UnitTimer>(static_cast<int>(first) + offset);
}
