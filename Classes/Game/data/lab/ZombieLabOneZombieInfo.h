#pragma once

#include "engine/core/Stat.h"
#include "engine/core/WeakPtr.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <array>
#include <string>

class DataRow;
class PlayerInfo;
struct VXAnimationInfo;

enum class LabZombieStat { Level, UnitId, Count };

// One zombie on the lab floor.
class ZombieLabOneZombieInfo : public Stat, public WeakTarget {
public:
    enum class State { Standing, FastMove, Move, SlowMove, Appearing, Merged, WalkingToPartner, AtDoor };
    enum class DoorPhase { Waiting, SteppingOut, WalkingIn };

    ZombieLabOneZombieInfo();

    // Its row of "zombielab".
    static DataRow rowOfLevel(int level);

    // Reads the row of its level, and stands.
    void init();
    void doUpgrade();
    // The army unit that it fights as.
    PlayerInfo* findPlayerInfo() const;
    // Finds its animation again after the cache has changed.
    void findAnimation();

    int level() const { return getInt(LabZombieStat::Level); }
    // Free to be paired or pushed aside.
    bool isIdle() const { return m_state <= State::Move; }
    bool canBePickedUp() const { return m_state <= State::SlowMove; }
    bool isCollision(float x, float y) const;
    bool isCollisionRect(const ZombieLabOneZombieInfo& other) const;

    void stand();
    void startMove(State state, rt::Vec2 target, float seconds);
    // Covers rate × frame time of the way that is left; true once the move's time is up.
    bool ease(float rate);

    rt::Vec2 m_pos;
    rt::Vec2 m_target;
    float m_moveTimer = 0;
    std::string m_aniName;
    VXAnimationInfo* m_ani = nullptr;
    float m_size = 0;
    int m_costume = 0;
    State m_state = State::Standing;
    DoorPhase m_doorPhase = DoorPhase::Waiting;
    int m_appearRow = 0;
    bool m_mirrored = false;
    bool m_bonus = false;               // it arrived a level higher; the screen says so once
    std::array<rt::Rect, 2> m_hitRects; // from its position: as drawn, then mirrored
    VXTicker m_bodyTicker;
    VXTicker m_doorTicker;
    VXTicker m_mergeTicker;
    VXTicker m_highlightTicker;

private:
    rt::Rect hitRect() const;
};
