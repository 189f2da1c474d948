#pragma once

#include "engine/graphics/VXAnimationInfo.h"

#include <algorithm>
#include <cmath>
#include <span>

class Player;

// The stretch of the lane that an area covers. Heights never matter in a fight.
struct LaneSpan {
    LaneSpan(const HITRECT& area, float x, float scale) : left(x + area.x * scale), width(area.width * scale) {}

    float right() const { return left + width; }

    // The outer ends count in whole units, so a gap of less than one may still pass.
    bool overlaps(const LaneSpan& other) const { return fitsUpTo(std::max(right(), other.right()), other); }
    // Ignores the other's right end: whatever lies to the right passes.
    bool overlapsOrPrecedes(const LaneSpan& other) const { return fitsUpTo(right(), other); }

    float left = 0;
    float width = 0;

private:
    bool fitsUpTo(float end, const LaneSpan& other) const {
        return std::trunc(end) - std::trunc(std::min(left, other.left)) < width + other.width;
    }
};

// A copy of a side list, which stays as it is while hits change the list. Its units live until the frame ends.
class UnitSnapshot {
public:
    static constexpr std::size_t capacity = 150;

    explicit UnitSnapshot(std::span<Player* const> units) : m_count(std::min(units.size(), capacity)) {
        std::copy_n(units.begin(), m_count, m_units.begin());
    }

    auto begin() const { return m_units.begin(); }
    auto end() const { return m_units.begin() + m_count; }

private:
    std::array<Player*, capacity> m_units{};
    std::size_t m_count = 0;
};
