#pragma once

#include "Game/units/Player.h"

// How a result screen leaves the units. A pose is locked, so that nothing else changes it.

// True when the unit has just taken it.
inline bool holdPose(Player& unit, Motion motion) {
    if (unit.m_motion == motion)
        return false;
    unit.setMotion(motion);
    unit.m_bCanChangeMotion = false;
    return unit.m_motion == motion;
}

inline void holdPose(std::span<Player* const> side, Motion motion) {
    for (Player* unit : side)
        holdPose(*unit, motion);
}
