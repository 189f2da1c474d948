/*
 * Creates and zeroes a record's slots and words, one word per slot.
 */
#include "engine/core/Stat.h"

#include <algorithm>

void Stat::setStat(Slot count) {
    m_values.assign(count.index, 0);
    m_words.assign(count.index, 0);
}

void Stat::reset() {
    std::ranges::fill(m_values, VXInteger());
    std::ranges::fill(m_words, 0);
}
