#pragma once

#include "Game/data/units/UnitStat.h"
#include "Game/units/AttackInfo.h"
#include "Game/units/Buff.h"
#include "Game/units/UnitMotion.h"
#include "engine/core/StateId.h"
#include "engine/core/WeakPtr.h"

#include <optional>
#include <span>
#include <string>

class Player;
class SkillInfo;
class ZombieLabOneZombieInfo;
struct AREAINFO;
struct HITRECT;

// The fields of a Player that belong to one spawn. Player::init puts them all back to these values, so that a pooled
// unit inherits nothing. Times are seconds of battle time.
struct UnitState {
    static constexpr int attackSlotCount = 5;
    static constexpr int skillCount = 6;
    static constexpr float searchInterval = 0.5f;

    // Other rows that a boss may play for one of its attacks.
    struct RandomAttack {
        Motion motion = Motion::None;
        std::span<const int> rows;
        int lastChoice = 0;
    };

    // The text that rises over the unit when a buff takes hold.
    struct BuffBanner {
        bool on = false;
        bool lowering = false;
        float time = 0;
        float alpha = 1;
        std::string text;
    };

    // Drawing

    VXAnimationInfo* m_ani = nullptr;
    VXAnimationInfo* m_effectAni = nullptr;                        // has a hero's walking dust
    std::array<const AREAINFO*, 1 + attackSlotCount> m_areaInfo{}; // by AreaType: the body, then each slot's reach
    float m_scale = 1;
    bool m_bFlip = false;
    bool m_bLevelUp = false;
    bool m_bNoSkillName = false;
    bool m_bShowSkillName = false;
    bool m_bEmoticon = false;
    int m_emoticonRow = 0;
    float m_emoticonTime = 0;
    float m_hitFlash = 1; // 0 is full red

    // Position and movement

    rt::Vec2 m_pos;
    rt::Vec2 m_screenPos;
    rt::Vec2 m_prevScreenPos;
    rt::Vec2 m_savedPos; // spare; its y is the height of a unit that drops in
    rt::Vec2 m_mergeTarget;
    float m_walkSpeed = 0;
    Facing m_facing = Facing::Right;
    Facing m_aim = Facing::Right; // the way that its art shoots when not mirrored
    bool m_bAutoMove = false;     // walks by itself; for the main hero, automatic play
    bool m_bMovable = true;       // opponents may push and pull it
    bool m_bBackMove = false;     // too close to the opposing front line
    bool m_bKnockBack = false;    // a forced move is running
    float m_knockTargetX = 0;
    float m_knockRate = 0;
    float m_stepTimer = 0; // of a forced move or a merge
    bool m_bCanTurn = false;
    float m_turnTimer = 0;

    // Motion

    Motion m_motion = Motion::Idle;
    int m_aniRow = 0;
    StateId m_motionStep;
    int m_motionCount = 0;
    Motion m_nextMotion = Motion::None;
    bool m_bCanChangeMotion = true;
    bool m_bStunAfterDown = false;
    float m_fadeTimer = 0;
    float m_idleTimer = 0;
    float m_lifeTime = 0; // of a summoned unit; 0 for no limit

    // What it is to its owner

    bool m_bInUse = false;
    bool m_bRemove = false;
    bool m_bEnemySide = false;
    bool m_bUntargetable = false; // left out of the side lists
    bool m_bInvulnerable = false;
    bool m_bBossGauge = false;
    bool m_bItem = false;
    bool m_bGuard = false;
    WeakPtr<ZombieLabOneZombieInfo> m_labZombie;

    // Fighting

    WeakPtr<Player> m_attackTarget;
    float m_searchDelay = searchInterval;
    float m_attackSpeed = 0;
    std::array<ATTACKINFO, static_cast<std::size_t>(AttackIndex::Count)> m_attackInfo{};
    RandomAttack m_randomAttack;
    int m_currentHitFrame = 0;
    int m_comboAttackCount = 0;
    DAMAGEINFO m_damageInfo;
    VXInteger m_lastDamage;
    bool m_bDamaged = false; // raised by a hit; whoever reacts to it lowers it
    float m_reflectRate = 0;
    float m_lifeStealRate = 0;
    float m_selfStunRate = 0;
    std::array<float, static_cast<std::size_t>(AttackAttribute::Count)> m_resistFactor{1, 1, 1};
    std::array<SkillInfo*, skillCount> m_heroSkill{}; // into its own m_skill
    int m_skillIndex = 0;
    BuffFactors m_buffFactor;
    BuffHooks m_buffHooks;
    BuffBanner m_buffBanner;
    bool m_bPausedByFreeze = false; // between preDrawBuff and postDrawBuff

    // The HP gauge

    rt::Vec2 m_hpGaugeOffset;
    float m_hpGaugeValue = 0;
    float m_hpGaugeShown = 0;
    float m_hpGaugeMax = 0;
    const HITRECT* m_hpGaugeRect = nullptr;
    bool m_bHpBar = false;
    float m_hpBarTimer = 0;
};
