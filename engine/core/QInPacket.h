#pragma once

#include "engine/core/ByteReader.h"

// A packet that the socket client has received.
// TODO(#9): the other readers, and the log line of a read past the end.
class QInPacket {
public:
    explicit QInPacket(rt::ByteView bytes) : m_reader(bytes) {}

    std::uint8_t GetUint8() { return static_cast<std::uint8_t>(m_reader.readUint8()); }

private:
    ByteReader m_reader;
};
