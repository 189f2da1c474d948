#pragma once

#include "Game/units/UnitMotion.h"
#include "engine/graphics/ScopedState.h"

class Player;

// The size, mirror and look in which a unit is drawn, for the length of a scope.
class ScopedPose {
public:
    // The unit's own.
    explicit ScopedPose(const Player& unit);
    // `size` is on top of the camera's zoom.
    ScopedPose(const Player& unit, float size, bool flip, int look = 0);

private:
    ScopedAniSize m_size;
    ScopedFlip m_flip;
    ScopedCostume m_look;
};

// The frame of a kind that paints itself: its timers and buffs run when the scope begins, and its buff marks and life
// time when it ends.
class KindFrame {
public:
    explicit KindFrame(Player& unit);
    KindFrame(const KindFrame&) = delete;
    KindFrame& operator=(const KindFrame&) = delete;
    ~KindFrame();

private:
    Player& m_unit;
};

// One layer of a structure that the other units walk through: the back is drawn before them, the front after them.
class KindLayer {
public:
    enum Side { Back, Front };

    // `size` is on top of the camera's zoom.
    KindLayer(Player& unit, Side side, float size = 1);
    KindLayer(const KindLayer&) = delete;
    KindLayer& operator=(const KindLayer&) = delete;
    ~KindLayer();

private:
    Player& m_unit;
    ScopedAniSize m_size;
    ScopedValue<bool> m_flip;
};

// Draws a row at the unit and leaves m_aniRow alone. True when it has played through.
bool drawRow(Player& unit, int row, VXTicker& clock);
// Plays a row over and over, though entering the motion has set the clock for one play.
void loopRow(Player& unit, int row);
// For kinds that have no row of being knocked down: nothing else would unlock their motion, not even their death.
void skipKnockDown(Player& unit, Motion next = Motion::Idle);
void restartBothClocks(Player& unit, int loopLimit);
