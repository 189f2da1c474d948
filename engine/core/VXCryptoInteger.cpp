/*
 * Stores an amount plus a fresh offset from 0 to 999, which get() subtracts again.
 */
#include "engine/core/VXCryptoInteger.h"

#include "engine/core/VXRandomUtility.h"

void VXCryptoInteger::set(const VXInteger& amount) {
    constexpr int largestOffset = 999;
    m_offset = VXRandomUtility::getRandomIntValue(0, largestOffset);
    m_stored = amount + m_offset;
    m_text = amount.longText();
}
