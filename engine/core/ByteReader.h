#pragma once

#include "runtime/Bytes.h"

#include <climits>
#include <string>

// The number that up to eight bytes make, the lowest first.
template <typename T>
T fromLittleEndian(rt::ByteView bytes) {
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        value = value << CHAR_BIT | *byte;
    return static_cast<T>(value);
}

// Reads numbers and texts from borrowed bytes. Numbers are little-endian unless the name ends in J.
// Past the end every read gives 0 or empty text. Some short reads still advance the cursor and some do not,
// and the 8- and 16-bit "signed" reads give unsigned values: the file formats rely on both.
class ByteReader {
public:
    explicit ByteReader(rt::ByteView bytes, int position = 0);
    explicit ByteReader(rt::Bytes&&, int = 0) = delete;

    int position() const { return m_position; }
    int size() const { return static_cast<int>(m_bytes.size()); }
    int remaining() const;
    void seek(int position) { m_position = position; }
    // A negative count moves nothing.
    void skip(int count);

    // A short read leaves the cursor where it is.
    int readUint8();
    int readSint8() { return readUint8(); }
    int readUint16();
    int readSint16() { return readUint16(); }
    int readUint16J();
    std::int32_t readSint32();

    // A short read still advances the cursor.
    std::uint32_t readUint32();
    std::int32_t readSint32J();
    std::uint32_t readUint32J();
    std::uint64_t readUint64();
    // The next `count` bytes, or none when they are not all there.
    rt::ByteView readBytes(int count);
    // Zeroes the destination and copies `count` bytes when they are all there and fit. Returns `count`.
    int readBuff(std::span<std::uint8_t> destination, int count);
    // A big-endian length and that many bytes; the text ends at the first zero among them.
    std::string readStringJ();

private:
    rt::ByteView readIfPresent(int count);

    rt::ByteView m_bytes;
    int m_position = 0;
};
