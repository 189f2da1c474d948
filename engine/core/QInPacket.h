#pragma once

#include "runtime/Bytes.h"

#include <optional>
#include <string>

// A frame is a header word, its payload's length XOR that word, and the scrambled payload. This is the width of
// the length field.
enum class FrameLength : std::size_t { TwoBytes = 2, FourBytes = 4 };

constexpr std::size_t frameHeaderSize(FrameLength form) {
    return sizeof(std::uint16_t) + static_cast<std::size_t>(form);
}

// A packet that the socket client has received. Numbers are little-endian. A read past the end is logged, gives 0
// or an empty text, and moves nothing.
class QInPacket {
public:
    static constexpr std::size_t capacity = 0x100000;

    QInPacket() = default;
    explicit QInPacket(rt::ByteView payload) : m_payload(payload.begin(), payload.end()) {}

    // With its header; nothing until the header is whole.
    static std::optional<std::uint64_t> frameSize(rt::ByteView received, FrameLength form);
    // Takes the payload, still scrambled, from the frame that starts these bytes.
    bool SetPacket(rt::ByteView received, FrameLength form = FrameLength::FourBytes);
    bool SetPacketFor2ByteLength(rt::ByteView received) { return SetPacket(received, FrameLength::TwoBytes); }

    std::uint8_t GetUint8() { return static_cast<std::uint8_t>(getNumber(sizeof(std::uint8_t))); }
    std::int16_t GetInt16() { return static_cast<std::int16_t>(getNumber(sizeof(std::int16_t))); }
    std::int32_t GetInt32() { return static_cast<std::int32_t>(getNumber(sizeof(std::int32_t))); }
    std::uint64_t GetUint64() { return getNumber(sizeof(std::uint64_t)); }
    // Of a text above 2047 bytes only the length is skipped.
    std::string GetString();
    // Whether any read has passed the end.
    bool hasFailed() const { return m_failed; }
    std::string DumpString() const;

    rt::Bytes m_payload;
    std::uint16_t m_header = 0;

private:
    rt::ByteView get(std::size_t count);
    std::uint64_t getNumber(std::size_t width);

    std::size_t m_position = 0;
    bool m_failed = false;
};
