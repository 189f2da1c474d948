/*
 * Builds a binary file in memory, value by value, for the caller to take as a whole.
 */
#pragma once

#include "runtime/Bytes.h"

namespace pack {

// Numbers are little-endian unless the name says otherwise. Whether they fit is for the caller to check.
class ByteWriter {
public:
    template <typename... Values>
    void int8(Values... values) {
        (put(values, 1), ...);
    }
    template <typename... Values>
    void int16(Values... values) {
        (put(values, 2), ...);
    }
    template <typename... Values>
    void int32(Values... values) {
        (put(values, 4), ...);
    }
    // int8 keeps the lowest byte of each shifted value, so 258 becomes 0, 0, 1, 2.
    template <typename... Values>
    void bigInt32(Values... values) {
        (int8(values >> 24, values >> 16, values >> 8, values), ...);
    }

    void zeros(std::size_t count) { m_bytes.resize(m_bytes.size() + count); }
    void raw(rt::ByteView bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void raw(std::string_view text) { raw(rt::bytesOf(text)); }
    void text(std::string_view value) {
        // The length is big-endian, unlike the other numbers: "ab" becomes 0, 0, 0, 2 and its two
        // letters.
        bigInt32(value.size());
        raw(value);
    }

    const rt::Bytes& bytes() const { return m_bytes; }

private:
    template <typename Value>
    void put(Value value, int size) {
        // Negative numbers come out in two's complement, so -1 in two bytes is ff ff.
        for (int byte = 0; byte < size; ++byte)
            m_bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * byte)));
    }

    rt::Bytes m_bytes;
};

} // namespace pack
