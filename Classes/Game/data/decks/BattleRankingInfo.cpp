#include "Game/data/decks/BattleRankingInfo.h"

#include <algorithm>

void BattleRankingInfo::setDeckInfo(int slotCount) {
    using namespace deckscore;
    const int count = std::clamp(slotCount, 0, maxSlots);
    for (int slot = 0; slot < count; ++slot)
        m_units[slot] = static_cast<int>(m_score >> slotBits * slot & slotMask) + firstListed;

    // An entry that moves into a gap is not compared again, so some duplicates stay; readers expect that.
    for (int first = 0; first < count; ++first) {
        for (int other = first + 1; other < count; ++other) {
            if (m_units[other] != m_units[first])
                continue;
            std::shift_left(m_units.begin() + other, m_units.begin() + count, 1);
            m_units[count - 1] = 0;
        }
    }

    m_power = VXInteger(static_cast<std::int32_t>(m_score >> slotBits * count)) * powerUnit;
    m_power.setString();
}
