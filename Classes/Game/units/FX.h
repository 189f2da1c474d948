#pragma once

#include "Game/data/units/SkillInfo.h"
#include "Game/units/DamageInfo.h"
#include "engine/core/WeakPtr.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <array>
#include <optional>

class Player;
class VXGraphics;
enum class FrameValue;
struct ANIFRAME;
struct HITRECT;
struct VXAnimationInfo;

// An effect of any other kind finishes at once.
enum class FXKind {
    Normal = 0,
    Barrage = 1,     // travels ahead and sets off a blast in each of its areas
    AirStrike = 2,   // flies to m_dest, bombs the place and flies off
    GenOnScreen = 6, // carries m_linked in across the screen
    Vortex = 7,      // pulls its victims in and hits them on every frame
    CannonShot = 9,
    CannonMine = 10,
};

// The fields of an effect that hold no memory, and so start afresh with each use of a slot.
struct FXState {
    // As a lifetime: until the row has played once.
    static constexpr float playOnce = 9999;
    static constexpr int maxHitFrames = 25;

    FXKind m_kind = FXKind::Normal;
    VXAnimationInfo* m_ani = nullptr;
    int m_row = 0;
    int m_phase = 0;
    float m_scale = 1;
    int m_costume = 0;
    bool m_flip = false;
    bool m_alive = false;
    float m_life = 0;
    float m_elapsed = 0; // GenOnScreen: the wait before it lands, then its size

    bool m_followOwner = false; // at the owner's place on the screen; without an owner m_pos is a screen point
    rt::Vec2 m_pos;
    rt::Vec2 m_screenPos;
    rt::Vec2 m_dest;

    // The first that is set chooses the layer.
    bool m_downLayer = false;
    bool m_uiLayer = false;
    bool m_screenLayer = false;

    WeakPtr<Player> m_owner;
    WeakPtr<Player> m_linked;

    bool m_side = false; // the enemy's: it hits the user's units
    bool m_canHitCheck = false;
    bool m_hitStop = false;
    bool m_showDamage = true; // without it a hit only pushes and applies buffs
    int m_maxHits = 0;        // units per hit frame; 0 is no limit
    DAMAGEINFO m_damage;

    int m_hitRow = 0;
    int m_hitCount = 0;
    int m_hitPos = 0;
    bool m_hitFramesDone = false;
    std::array<int, maxHitFrames> m_hitFrames{};
    std::array<float, maxHitFrames> m_hitWait{};     // seconds left
    std::array<float, maxHitFrames> m_hitWaitInit{}; // seconds into the row
    const HITRECT* m_pullArea = nullptr;

    // Of a pick-up's coin: what it is worth, and the point of the screen where it was taken.
    int m_itemValue = 0;
    rt::Vec2 m_itemPos;
};

// One animation row played at a point of the battle. With a damage description it hits the other side.
class FX : public FXState {
public:
    FX();

    void init(FXKind kind, VXAnimationInfo* ani, int row, float life, std::optional<rt::Vec2> pos, float scale,
              bool followOwner);
    void recycle();
    // True when the effect has finished.
    bool paint();

    // Takes copies of what a hit needs. Without a skill the hits apply no buffs.
    void arm(bool enemySide, const DAMAGEINFO& damage, const SkillInfo* skill);
    void setCanHitCheck(bool on);
    void setAttackInfo(int row);
    void resetAttackInfo();
    // Counts down to the next hit frame; true when it is due.
    bool procAttackInfo();
    void setHit(Player* unit);

    // One step of a row, with the sound, ground effect and camera event of a frame just entered. True at its end.
    bool drawAni(VXAnimationInfo* ani, rt::Vec2 point, int row, VXTicker* ticker, bool draw = true);

    SkillInfo m_skill;
    VXTicker m_ticker;

private:
    bool drawNormalFX();
    bool drawFXSkill2003();
    bool drawFXSKill2009();
    bool drawFXGenOnScreen();
    bool drawFXSkill2035();
    bool drawFXCannonJohn();
    bool drawFXCannonMine();

    bool play(int row) { return drawAni(m_ani, m_screenPos, row, &m_ticker); }
    // Plays the row, and moves on to the next phase when it has ended.
    bool playPhase(int row, int nextLoopLimit = VXTicker::once);
    void nextPhase(int loopLimit);
    float heading() const { return m_flip ? -1.0f : 1.0f; }
    const ANIFRAME* enteredFrame(int row) const;
    void playFrameEvents(VXAnimationInfo* ani, const ANIFRAME& frame, rt::Vec2 point);
    FX* addNamedEffect(int rowValue, rt::Vec2 pos) const;
    void addBlast(int row, const HITRECT& area) const;
    void hatchZombie() const;
    void flyOff();
    void dropLinkedUnit() const;
    void layMine(const HITRECT& area) const;

    bool overlaps(const HITRECT& box, const Player& unit) const;
    void pull(const HITRECT& box);
    void procHitFrames();
    void fireHitFrame(int frameIndex);
    void addSpark(const ANIFRAME& frame, const Player& unit) const;

    VXGraphics* m_graphics = nullptr;
};
