#pragma once

#include "engine/core/ByteWriter.h"
#include "engine/core/QInPacket.h"

#include <limits>

// A packet for the socket client to send. Its first word is its type; write the rest as into any ByteWriter.
class QOutPacket : public ByteWriter {
public:
    static constexpr std::size_t capacity = 0x40000;
    static constexpr std::uint64_t noType = std::numeric_limits<std::uint64_t>::max();

    explicit QOutPacket(std::uint64_t type = noType) { Init(type); }

    void Init(std::uint64_t type);
    // 0 unless something follows the type.
    int GetType() const;
    // The whole frame; nothing when the payload is too long for it.
    std::optional<rt::Bytes> Encode(std::uint16_t frameConstant, std::uint32_t sequence,
                                    FrameLength form = FrameLength::FourBytes) const;
    std::optional<rt::Bytes> EncodeFor2ByteLength(std::uint16_t frameConstant, std::uint32_t sequence) const {
        return Encode(frameConstant, sequence, FrameLength::TwoBytes);
    }
};
