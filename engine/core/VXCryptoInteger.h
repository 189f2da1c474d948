#pragma once

#include "engine/core/VXInteger.h"

#include <string>

// A wallet's balance, hidden from memory scanners by a random offset. Every set and add draws once from the shared
// random engine.
class VXCryptoInteger {
public:
    void set(const VXInteger& amount);
    // Text that is no number leaves the balance as it was.
    void set(const TextLike auto& text) {
        VXInteger amount = get();
        amount.set(text);
        set(amount);
    }
    // The balance may fall below 0: callers check before they spend.
    void add(const VXInteger& amount) { set(get() + amount); }
    void add(const TextLike auto& text) { add(VXInteger(text)); }

    VXInteger get() const { return m_stored - m_offset; }
    // The balance as the screens show it.
    const std::string& str() const { return m_text; }

private:
    VXInteger m_stored;
    int m_offset = 0;
    std::string m_text = "0";
};
