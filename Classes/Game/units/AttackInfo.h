#pragma once

#include <array>
#include <cstdint>

struct VXAnimationInfo;

// A unit's hit schedules: one for each row of an attack that may deal hits.
enum class AttackIndex {
    Attack1 = 0,
    Attack2 = 1,
    Finisher = 2,
    Skill1 = 3,
    Skill2 = 4,
    Skill3 = 5,
    Skill1Open = 6,
    Skill2Open = 7,
    Skill3Open = 8,
    Skill1Close = 9,
    Skill2Close = 10,
    Skill3Close = 11,
    Attack1Open = 12,
    Attack2Open = 13,
    FinisherOpen = 14,
    Count = 15,
};

// Steps through the skills, as in `AttackIndex::Skill1Open + skill`.
constexpr AttackIndex operator+(AttackIndex first, int offset) {
    return static_cast<AttackIndex>(static_cast<int>(first) + offset);
}

// What a hit frame does: its FrameValue::AttackType. A projectile's kind is the type of the frame that launched it.
enum class AttackType {
    None = 0,
    Normal = 1,
    StraightShot = 2,
    ThrownShot = 3,
    Explode = 4,
    HomingShot = 5,
    SecondStraightShot = 6,
    Effect = 7,
    HeroCopy = 8,
    TeamBuff = 9,
    Summon = 10,
    Direct = 11,
    AnimatedShot = 12,
    Idle = 13,
    Heal = 14,
    Push = 15,
    EffectOnTargets = 16,
    Pull = 17,
};

// When the hits of one row fall.
struct ATTACKINFO {
    static constexpr int maxHits = 25;
    static constexpr int noHit = -1;

    // From the frames that have an attack type. A row that isn't there gives row 0 without hits.
    void build(const VXAnimationInfo* ani, int row);
    // Appends a hit on that frame of the row; those beyond maxHits are dropped.
    void addHit(const VXAnimationInfo& ani, int row, int frame);
    void rewind();
    // Counts the next hit down by `seconds` of the row. Returns its frame when it is due, else noHit.
    // `playedMs` is how far the row's clock is.
    int advance(float seconds, int playedMs);

    std::uint8_t m_hitCount = 0;
    std::uint8_t m_hitIndex = 0;
    std::int8_t m_row = 0;
    std::array<std::uint8_t, maxHits> m_hitFrame{};
    std::array<float, maxHits> m_hitTimer{}; // seconds
    std::array<float, maxHits> m_hitStart{};
    bool m_finished = false;
};
