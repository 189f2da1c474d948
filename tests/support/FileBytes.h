/*
 * Builds a file's bytes in memory through calls that can be chained, each appending its values at
 * the end in the width and byte order that its name tells.
 */
#pragma once

#include "runtime/Bytes.h"

#include <initializer_list>

namespace test {

// Spells out a file by hand, sharing no code with the readers and writers under test.
struct FileBytes {
    using Values = std::initializer_list<int>;

    FileBytes& u8(Values values) { return put(values, {0}); }
    FileBytes& u16(Values values) { return put(values, {0, 8}); }
    FileBytes& s32(Values values) { return put(values, {0, 8, 16, 24}); }
    FileBytes& s32BigEndian(Values values) { return put(values, {24, 16, 8, 0}); }
    FileBytes& text(std::string_view text) { return append(rt::bytesOf(text)); }
    FileBytes& append(rt::ByteView more) {
        for (const std::uint8_t byte : more)
            bytes.push_back(byte);
        return *this;
    }
    int size() const { return static_cast<int>(bytes.size()); }

    rt::Bytes bytes;

private:
    // Writes one byte for each shift, in the order given, and keeps the low eight bits: 0x1234
    // becomes 34 12 with shifts 0, 8. A -1 in u8 becomes FF.
    FileBytes& put(Values values, Values shifts) {
        for (const int value : values) {
            for (const int shift : shifts)
                bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
        return *this;
    }
};

} // namespace test
