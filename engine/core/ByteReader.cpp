/*
 * Reads numbers, byte runs and texts from borrowed bytes at a cursor. The number reads fetch a
 * view of their bytes and then put it together in either byte order; an empty view makes 0, which
 * is how a short read gets its value. Whether the cursor moves on a short read depends on the
 * path: readIfPresent checks first, while readBytes moves regardless.
 */
#include "engine/core/ByteReader.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace {

constexpr int largestPosition = std::numeric_limits<int>::max();

template <typename T>
T bigEndian(rt::ByteView bytes) {
    // Each byte pushes the earlier ones up by eight bits: 01 02 gives 1 * 256 + 2 = 258.
    std::uint64_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << CHAR_BIT | byte;
    return static_cast<T>(value);
}

} // namespace

// The view is cut so that its size fits an int. The position is taken as it is, even when it is
// negative or past the end; remaining() then gives 0.
ByteReader::ByteReader(rt::ByteView bytes, int position)
    : m_bytes(bytes.first(std::min<std::size_t>(bytes.size(), largestPosition))), m_position(position) {}

int ByteReader::remaining() const {
    return m_position < 0 ? 0 : std::max(size() - m_position, 0);
}

void ByteReader::skip(int count) {
    // The sum is made in 64 bits, so it cannot overflow, and the cursor stops at the largest int.
    if (count > 0)
        m_position = static_cast<int>(std::min<std::int64_t>(std::int64_t{m_position} + count, largestPosition));
}

int ByteReader::readUint8() {
    return fromLittleEndian<int>(readIfPresent(sizeof(std::uint8_t)));
}

int ByteReader::readUint16() {
    return fromLittleEndian<int>(readIfPresent(sizeof(std::uint16_t)));
}

int ByteReader::readUint16J() {
    return bigEndian<int>(readIfPresent(sizeof(std::uint16_t)));
}

std::int32_t ByteReader::readSint32() {
    return fromLittleEndian<std::int32_t>(readIfPresent(sizeof(std::int32_t)));
}

std::uint32_t ByteReader::readUint32() {
    return fromLittleEndian<std::uint32_t>(readBytes(sizeof(std::uint32_t)));
}

std::int32_t ByteReader::readSint32J() {
    return bigEndian<std::int32_t>(readBytes(sizeof(std::int32_t)));
}

std::uint32_t ByteReader::readUint32J() {
    return bigEndian<std::uint32_t>(readBytes(sizeof(std::uint32_t)));
}

std::uint64_t ByteReader::readUint64() {
    return fromLittleEndian<std::uint64_t>(readBytes(sizeof(std::uint64_t)));
}

rt::ByteView ByteReader::readBytes(int count) {
    const bool present = count > 0 && count <= remaining();
    const rt::ByteView bytes = present ? m_bytes.subspan(m_position, count) : rt::ByteView{};
    // Runs even when the bytes are missing: with two bytes left, a read of four gives nothing and
    // leaves the cursor two past the end.
    skip(count);
    return bytes;
}

int ByteReader::readBuff(std::span<std::uint8_t> destination, int count) {
    std::ranges::fill(destination, 0);
    // When the destination is too small it stays zeroed, but the cursor has already passed the
    // bytes.
    if (const rt::ByteView bytes = readBytes(count); bytes.size() <= destination.size())
        std::ranges::copy(bytes, destination.begin());
    return count;
}

std::string ByteReader::readStringJ() {
    // A negative length gives an empty text and leaves the cursor just after the length.
    const std::string_view text = rt::textOf(readBytes(readSint32J()));
    return std::string(text.substr(0, text.find('\0')));
}

rt::ByteView ByteReader::readIfPresent(int count) {
    return count <= remaining() ? readBytes(count) : rt::ByteView{};
}
