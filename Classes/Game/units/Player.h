#pragma once

#include "Game/data/units/SkillInfo.h"
#include "Game/units/DelayInfo.h"
#include "Game/units/UnitState.h"
#include "engine/graphics/VXAnimationInfo.h"

#include <optional>
#include <span>

class FX;
class PlayerInfo;
class VXGraphics;

// Where a floating text starts.
enum class MsgAnchor { Body, Head };

// One unit on the battle line, and the base of every special kind. Its slots are UnitStat, its timers UnitTimer, and
// most of its fields are in UnitState. Painting it is also what makes it act.
class Player : public Stat, public DelayInfo, public WeakTarget, public UnitState {
public:
    static constexpr int buffSlotCount = 10;
    static constexpr int usedBuffSlotCount = 5;
    // A full combo gauge drains in this many steps.
    static constexpr int comboSteps = 3;
    // As the time of a forced move: as long as the current row.
    static constexpr float rowTime = -1;
    static constexpr float heroShieldScale = 2;

    Player();
    ~Player() override;

    // Setting up (player/Lifecycle.cpp)

    // Starts a spawn. It resets all of UnitState, so the spawner sets its own values afterwards.
    virtual void init(const PlayerInfo& info, VXAnimationInfo* ani, rt::Vec2 pos);
    void initHPGauge();
    // Takes the speeds, rates and resistance factors from the stats; again after passives have changed those.
    void deriveFromStats();

    int id() const { return getInt(UnitStat::Id); }
    DataKind kind() const { return static_cast<DataKind>(getInt(UnitStat::Kind)); }
    ArmySubKind subKind() const { return static_cast<ArmySubKind>(getInt(UnitStat::SubKind)); }
    int level() const { return getInt(UnitStat::Level); }
    int look() const { return getInt(UnitStat::Look); }
    const VXInteger& hp() const { return get(UnitStat::Hp); }
    const VXInteger& maxHp() const { return get(UnitStat::MaxHp); }
    bool isHero() const { return kind() == DataKind::Hero; }
    bool isMainHero() const;
    bool isBoss() const;
    bool isDying() const { return m_motion == Motion::Die; }
    // Empty, and 1, without an animation.
    std::string_view aniName() const { return m_ani ? std::string_view(m_ani->name) : std::string_view(); }
    float loadScale() const { return m_ani ? m_ani->scale : 1; }
    // Seconds of battle time in this frame.
    float frameTime() const;

    // The frame (player/Frame.cpp)

    virtual void paint();
    // Before and after all units have painted.
    virtual void prePaint();
    virtual void postPaint() {}
    // Told of the damage that the hits of its effects did.
    virtual void creditDamage(const VXInteger& /*damage*/) {}
    virtual void drawHP() {}
    virtual void drawMapPos();

    // Cool-downs, the search delay and turning.
    void procPlayer();
    void setScreenPos();
    void checkTurn();
    void procMainTainTime();
    // A row of the HUD's animation; only the main hero shows one.
    void showEmoticon(int row);
    void drawEmoticon();
    rt::Vec2 getMsgPos(MsgAnchor anchor = MsgAnchor::Body) const;
    rt::Vec2 headPoint() const;
    // For debugging: a red bar along its body, or along the reach of one of its first two attacks.
    void showHitRect() const { showArea(AreaType::Body); }
    void showAttackRect1() const { showArea(AreaType::Attack1Reach); }
    void showAttackRect2() const { showArea(AreaType::Attack2Reach); }

    // Motions (player/MotionChange.cpp, Motions.cpp, Attacks.cpp, Entrances.cpp)

    // Refused while the motion is locked or animations are paused. Without HP, every motion is Die.
    virtual void setMotion(Motion motion);
    // What a unit does with nothing to do: Walk when it moves by itself, else Idle.
    Motion restingMotion() const { return m_bAutoMove ? Motion::Walk : Motion::Idle; }

    virtual void drawMotionWalk();
    virtual void drawMotionIdle();
    virtual void drawMotionAttack_1();
    virtual void drawMotionAttack_2();
    virtual void drawMotionDie();
    virtual void drawMotionDown();
    virtual void drawMotionStun();
    virtual void drawMotionVictory();
    virtual void drawMotionSkill_1();
    virtual void drawMotionSkill_2();
    virtual void drawMotionSkill_3() {}
    virtual void drawMotionRemove();
    virtual void drawMotionGen();
    virtual void drawMotionGenUnderGround();
    virtual void drawMotionGenAirGenAirborne();
    virtual void drawMotionGetOff();
    virtual void drawMotionGenOnScreen();
    virtual void drawMotionParasiteAttack();
    virtual void drawMotionTaken(rt::Vec2 point);
    virtual void drawMotionBossGen();
    virtual void drawMotionGenZombieLab();
    virtual void drawMotionZombieMerge();
    virtual void drawMotionZombieNewMerge();
    virtual void drawMotionZombieNewMergeDown() {}

    // Drawing (player/FrameEvents.cpp). All of these are true when the row has played through.

    // Runs the sounds, effects and camera moves of a frame just entered, then draws.
    virtual bool drawAni(VXAnimationInfo* ani, rt::Vec2 point, int row, VXTicker* ticker, bool draw = true);
    virtual bool drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw = true);
    // Makes it m_aniRow and draws it at the unit on m_ticker.
    bool playRow(int row);
    // The same after firing the hits of that schedule that are due.
    bool playRow(int row, AttackIndex hits, const SkillInfo* skill);
    // Enters a step of the motion, with m_ticker set for one play.
    void startStep(StateId step);

    // Movement (player/Movement.cpp)

    virtual void setMove();
    virtual void checkBackMove();
    // Goes as far toward x as blockers and the map allow; y has no effect.
    void setPos(float x, float y);
    void setAddPos(float distance) { setPos(m_pos.x + distance, m_pos.y); }
    // False when that one blocker stands in the way to x; the unit then stops at its edge.
    bool canChangePos(const Player* blocker, float x);
    // If it is that unit, it pushes the main hero out of its body as it would stand at x.
    void canChangePosCheckHero(const Player* unit, float x) const;
    float advanceSign() const { return m_facing == Facing::Right ? 1 : -1; }
    // How far the current frame's walking step carries it in this frame; backwards while drawing is mirrored.
    float walkDistance(float speed) const;
    // Against its advance, for half a second unless the time is rowTime.
    void setKnockBackForced(float distance, float time);
    void resetKnockBack();
    float getKnockBackLen(float distance) const;
    // Hits of projectiles and effects move nobody.
    void setKnockBack(float, float) {}
    void procKnockBack() {}

    // Targeting (player/Targeting.cpp)

    // The motion to play next, or None.
    Motion canAttack();
    // Spends the cool-down and the combo for that attack, and gives the motion that plays it.
    Motion canEtcAttack(Motion motion);
    bool canMoveForAttack() const;
    bool canHit() const { return m_motion != Motion::Die && m_motion != Motion::Taken; }
    void resetDelayMotion(Motion motion);

    // The owner's side lists, front first. A hit can change them, so walk a copy (UnitSnapshot) when dealing hits.
    std::span<Player* const> opponents() const;
    std::span<Player* const> teammates() const;
    // The half of an area that fits the way it is drawn; null stays null.
    const HITRECT* getRect(const AREAINFO* area) const { return area ? &area->facing(m_bFlip) : nullptr; }
    const HITRECT* getHitRectByIdx(const VXAnimationInfo* ani, int row, int frame, int area) const;
    // One of m_areaInfo, as it is drawn.
    const HITRECT* area(AreaType type) const { return getRect(m_areaInfo[static_cast<std::size_t>(type)]); }
    const HITRECT* slotReach(int slot) const { return getRect(m_areaInfo[1 + slot]); }
    // Unscaled; empty when the animation has none.
    const HITRECT& body() const;
    // Whether that area of its own overlaps the other's body along the lane.
    bool reaches(const HITRECT& area, const Player& other) const;
    // A unit that has just changed sides is still in its opponents' list, so it must pass itself over.
    bool canStrike(const HITRECT& area, const Player& other) const {
        return &other != this && other.canHit() && reaches(area, other);
    }
    // The first opponent that it can strike.
    Player* findOpponent(const HITRECT& area) const;

    ATTACKINFO& attackInfo(AttackIndex index) { return m_attackInfo[static_cast<std::size_t>(index)]; }
    void setAttackInfo(AttackIndex index, int row) { attackInfo(index).build(m_ani, row); }
    // Rewinds the schedule; that of a strike row also restarts its cool-down.
    void resetAttackInfo(AttackIndex index);
    // True when a hit is due, which is then m_currentHitFrame.
    bool procAttackInfo(AttackIndex index);
    void setRandomAttack();

    // Hit frames (player/HitFrames.cpp, Projectiles.cpp, Summons.cpp)

    // Once a frame in an attack, with m_aniRow set. True when a hit frame was reached.
    bool checkHit(AttackIndex index, const SkillInfo* skill);
    // A value of the hit frame that fired last.
    int hitValue(FrameValue which) const;
    int getKnockBack(const Player* target) const;
    // After a hit with an area of that type: knocks it down if the type says so and it doesn't resist.
    void knockDownBy(AreaType type);
    // The effect that the hit frame names; null when there is no room for it.
    FX* addHitEffect(rt::Vec2 pos) const;
    // Makes the effect, which is already mirrored as it should be, deal this unit's m_damageInfo.
    void armEffect(FX& effect, int maxCount, const SkillInfo* skill);
    void doScheduleGen(const Player& source, int id, rt::Vec2 offset, int level, const SkillInfo* skill,
                       bool enemySide);

    // Damage (player/Damage.cpp)

    // Describes its own attack.
    void getDamage(DAMAGEINFO& damage, const SkillInfo* skill) const;
    // What that attack does to this unit.
    DamageResult getTotalDamage(const DAMAGEINFO& damage) const;
    // One melee hit with m_damageInfo, and all that follows from it.
    void setHit(Player& target, const SkillInfo* skill);
    // Negative damages and positive heals. True when no HP is left.
    bool addDamage(VXInteger amount);
    float getDef() const;
    // The floating number: negative for damage, positive for healing, 0 for a miss.
    void showHpChange(const VXInteger& amount, Player* source, bool critical = false, bool pierce = false);

    // Percent factors add their excess over 100 % instead of multiplying.
    static float getPercentStatInc(int a, int b);
    static float getPercentStatInc(float a, float b) { return a + b - 1; }
    static float getPercentStatIncInt(std::span<const int> values);
    static float getPercentStatIncfloat(std::span<const float> values);

    // Buffs (player/Buffs.cpp, BuffDrawing.cpp)

    void initBuff();
    void addBuff(const BuffInfo& buff, const DAMAGEINFO* damage);
    // A buff that no skill defines, and that never fails its chance.
    void addFixedBuff(BuffType type, int amount, int durationMs, bool withIcon = false);
    // To this unit or to the source, as each buff's target says.
    void applyBuff(const BuffInfo& buff, const DAMAGEINFO* damage, Player* source);
    void applyBuff(const SkillInfo* skill, const DAMAGEINFO* damage, Player* source);
    void applyBuffToMyTeam(const SkillInfo* skill, const HITRECT& area, int maxCount);
    // Puts the buff into a slot. True when it took a free one, false when it renewed one or found none.
    bool setBuff(const Buff& buff);
    void procBuff();
    // These two enclose the unit's own drawing: the first sets its tint, alpha and pause, the second undoes them.
    void preDrawBuff();
    void postDrawBuff();
    void showBuffText(const BuffInfo& buff);
    void showBuffBanner(std::string_view text, bool lowering);
    void drawBuffText();

    bool getShieldBuffLive() const;
    float shieldSize() const { return isHero() ? heroShieldScale * m_scale : m_scale; }
    bool isFrozen() const { return m_buffFactor[BuffType::Ice] == 0 || m_buffFactor[BuffType::HitFreeze] == 0; }
    bool isConfused() const { return m_buffFactor[BuffType::Confuse] == 0 || m_buffFactor[BuffType::HitConfuse] == 0; }
    std::span<Buff> buffSlots() { return std::span(m_buff).first(usedBuffSlotCount); }

    VXGraphics* m_graphics = nullptr;
    VXTicker m_ticker;
    VXTicker m_subTicker; // for kinds that draw a second layer
    VXTicker m_mergeFxTicker;
    VXTicker m_emoticonTicker;
    VXTicker m_skillNameTicker;
    VXTicker m_levelUpTicker;
    VXTicker m_followTicker;
    std::array<Buff, buffSlotCount> m_buff;
    std::array<SkillInfo, skillCount> m_skill;

    // A hero's basic hits fill the gauge; a full one makes the next attack a finisher.
    float m_comboGauge = 0;
    float m_comboMax = 0;
    float m_comboTimer = 0; // seconds until the gauge next drops
    float m_comboPeriod = 0;

protected:
    // The drawer of the current motion.
    void drawMotion();
    void drawSkillName(const SkillInfo* skill);
    void startSkillName();
    // Walks, or eases toward the end of a forced move.
    void advance();
    // Dies when no HP is left, even out of a locked motion.
    void dieIfSpent();
    // Whether it stands within that many body widths of the opposing front line; nothing when there is none to mind.
    std::optional<bool> isTooClose(float bodyWidths) const;

    // The motion that an idle unit should take up, or None.
    Motion searchWhileIdle();
    // At the end of a strike row: plays it again if the search says so, else goes on to the closing row.
    void chooseNextAttack(AttackIndex hits);
    void cheer(int firstRow, int loopRow);
    void startFading();
    // The unit goes when m_fadeTimer has run out.
    void drawCorpse(float alpha);

    // The events of a frame. An effect is null when the frame names none.
    static const ANIFRAME* enteredFrame(const VXAnimationInfo* ani, int row, const VXTicker& ticker);
    void playFrameSound(const ANIFRAME& frame) const;
    FX* addFrameEffect(VXAnimationInfo* ani, const ANIFRAME& frame) const;
    FX* addUnderEffect(VXAnimationInfo* ani, const ANIFRAME& frame) const;
    void moveCamera(const ANIFRAME& frame) const;

private:
    static constexpr int skill2OpeningCopy = 2;

    void showArea(AreaType type) const;
    void enterMotion();
    void enterAttack(AttackIndex opening);
    void enterDeath();
    void announceSkill(int copy);
    // The place in m_skill for Attack1, Attack2 or Skill1; -1 for none.
    int skillCopyFor(Motion motion) const;
    // The unit with that id blows up instead.
    void leaveAttack(int bomberId, Motion next);
    void drawPlainSkill(int index, const SkillInfo* openingSkill, const SkillInfo* skill);
    void drawParasiteBite();
    FX* addAnchoredEffect(VXAnimationInfo* ani, const ANIFRAME& frame, int rowValue) const;

    // From here on a skill is null unless it exists.
    void dealHit(AttackIndex index, AttackType type, const SkillInfo* skill, const HITRECT& area);
    void doTYPE_ATT_NORMAL(int maxCount, AttackType type, const SkillInfo* skill, const HITRECT& area);
    void doTYPE_ATT_ADD_BULLET(AttackIndex index, int parameter, AttackType type, const SkillInfo* skill);
    void doTYPE_ATT_ADD_EFFECT(const SkillInfo* skill, const HITRECT& area, int maxCount);
    void doTYPE_ATT_ADD_PLAYER(const SkillInfo* skill, const HITRECT& area);
    void doTYPE_ATT_GEN(const SkillInfo* skill, const HITRECT& area, int id, int count);
    void doTYPE_ATT_ENEMY_MOVE(const HITRECT& area);
    void doTYPE_ATT_ENEMY_FORCED_MOVE(int maxCount, const HITRECT& area);
    void doTYPE_ATT_ENEMY_TARGET_ANI_ATTACK(int count, const HITRECT& area);
    void raiseCombo();
};
