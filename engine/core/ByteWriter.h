#pragma once

#include "runtime/Bytes.h"

#include <utility>

// Writes numbers and texts into a buffer that grows. Numbers are little-endian unless the name ends in J.
class ByteWriter {
public:
    ByteWriter() = default;
    // Goes on in an existing buffer, overwriting what lies at the cursor.
    ByteWriter(rt::Bytes bytes, int position);

    int position() const { return m_position; }
    void seek(int position);

    const rt::Bytes& bytes() const { return m_bytes; }
    // Hands the buffer over and starts afresh.
    rt::Bytes take();

    void writeUint8(std::uint8_t value) { writeLittleEndian(value, sizeof value); }
    void writeUint16(std::uint16_t value) { writeLittleEndian(value, sizeof value); }
    void writeUint16J(std::uint16_t value) { writeBigEndian(value, sizeof value); }
    void writeSint32(std::int32_t value) { writeUint32(static_cast<std::uint32_t>(value)); }
    void writeUint32(std::uint32_t value) { writeLittleEndian(value, sizeof value); }
    void writeSint32J(std::int32_t value) { writeUint32J(static_cast<std::uint32_t>(value)); }
    void writeUint32J(std::uint32_t value) { writeBigEndian(value, sizeof value); }
    void writeUint64(std::uint64_t value) { writeLittleEndian(value, sizeof value); }
    void writeBuff(rt::ByteView bytes);
    // A big-endian length and the bytes, with no terminator.
    void writeStringJ(std::string_view text);

private:
    std::span<std::uint8_t> claim(std::size_t count);
    void writeLittleEndian(std::uint64_t value, std::size_t width);
    void writeBigEndian(std::uint64_t value, std::size_t width);

    rt::Bytes m_bytes;
    int m_position = 0;
};
