/*
 * Builds a packet as plain bytes and, in Encode, wraps them as header, length and encrypted
 * payload.
 */
#include "Game/services/net/QOutPacket.h"

#include "engine/core/ByteReader.h"
#include "engine/core/CCipher.h"

void QOutPacket::Init(std::uint64_t type) {
    take();
    if (type != noType)
        writeUint16(static_cast<std::uint16_t>(type));
}

int QOutPacket::GetType() const {
    return bytes().size() > sizeof(std::uint16_t) ? ByteReader(bytes()).readUint16() : 0;
}

std::optional<rt::Bytes> QOutPacket::Encode(std::uint16_t frameConstant, std::uint32_t sequence,
                                            FrameLength form) const {
    const bool wide = form == FrameLength::FourBytes;
    // The narrow form's length field has 16 bits, so 65535 bytes is its limit.
    if (bytes().size() > (wide ? capacity : std::numeric_limits<std::uint16_t>::max()))
        return std::nullopt;
    const auto header = static_cast<std::uint16_t>(frameConstant ^ sequence >> 16);
    // Header 0x4677 with 10 bytes gives 0x467D.
    const auto lengthField = static_cast<std::uint32_t>(header ^ bytes().size());
    // Encryption works on a copy, so the packet itself stays readable and can be encoded again.
    rt::Bytes payload = bytes();
    CCipher::State key = sequence;
    CCipher::Encrypt(payload, &key);

    ByteWriter frame;
    frame.writeUint16(header);
    if (wide)
        frame.writeUint32(lengthField);
    else
        frame.writeUint16(static_cast<std::uint16_t>(lengthField));
    frame.writeBuff(payload);
    return frame.take();
}
