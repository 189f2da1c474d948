/*
 * Writes numbers and texts at a cursor, over what is there or beyond the end. The writes all go
 * through claim, which grows the buffer, moves the cursor and returns the span to fill.
 */
#include "engine/core/ByteWriter.h"

#include <algorithm>
#include <climits>

ByteWriter::ByteWriter(rt::Bytes bytes, int position) : m_bytes(std::move(bytes)) {
    seek(position);
}

void ByteWriter::seek(int position) {
    m_position = std::max(position, 0);
}

rt::Bytes ByteWriter::take() {
    m_position = 0;
    return std::exchange(m_bytes, {});
}

void ByteWriter::writeBuff(rt::ByteView bytes) {
    // Claiming may move the buffer, so `bytes` must not be a view of this writer's own.
    std::ranges::copy(bytes, claim(bytes.size()).begin());
}

void ByteWriter::writeStringJ(std::string_view text) {
    writeUint32J(static_cast<std::uint32_t>(text.size()));
    writeBuff(rt::bytesOf(text));
}

std::span<std::uint8_t> ByteWriter::claim(std::size_t count) {
    const auto start = static_cast<std::size_t>(m_position);
    // The buffer grows but does not shrink, so writing in the middle keeps what follows. With 4
    // bytes and the cursor at 6, claiming 2 makes the size 8.
    if (m_bytes.size() < start + count)
        m_bytes.resize(start + count);
    m_position += static_cast<int>(count);
    return std::span(m_bytes).subspan(start, count);
}

void ByteWriter::writeLittleEndian(std::uint64_t value, std::size_t width) {
    for (std::uint8_t& byte : claim(width)) {
        byte = static_cast<std::uint8_t>(value);
        value >>= CHAR_BIT;
    }
}

void ByteWriter::writeBigEndian(std::uint64_t value, std::size_t width) {
    // The width counts down to give the shift: for two bytes it is 8 and then 0, so 0x0102 is
    // written as 01 02.
    for (std::uint8_t& byte : claim(width))
        byte = static_cast<std::uint8_t>(value >> CHAR_BIT * --width);
}
