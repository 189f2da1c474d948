#pragma once

#include "engine/core/VXInteger.h"

#include <array>
#include <cstdint>
#include <string>

// How a deck travels as one leaderboard score: six bits for each slot, lowest first, and the power above them.
namespace deckscore {
inline constexpr int maxSlots = 7;
inline constexpr int slotBits = 6;
inline constexpr int slotMask = 63;    // also the code of an empty slot
inline constexpr int firstListed = 11; // the unit-list position that code 0 stands for
inline constexpr int powerUnit = 10'000;
inline constexpr int maxPowerCode = (1 << 22) - 1;
} // namespace deckscore

// One entry of a leaderboard.
class BattleRankingInfo {
public:
    // Unpacks m_score into m_units and m_power.
    void setDeckInfo(int slotCount);

    std::uint64_t m_score = 0;
    int m_rank = 0;
    int m_country = 0;
    std::string m_extra; // the display name, or deck data on the hero-battle boards
    std::string m_userId;
    VXInteger m_value;
    VXInteger m_power;
    std::array<int, deckscore::maxSlots> m_units{}; // unit-list positions
};
