/*
 * Cuts one frame out of received bytes and reads numbers and texts from its payload in order.
 * SetPacket() relies on frameSize() for the frame's length and copies the payload; the getters
 * then go through get(), which checks the bounds and moves the shared read position.
 */
#include "engine/core/QInPacket.h"

#include "engine/core/ByteReader.h"
#include "runtime/Log.h"

#include <fmt/format.h>

std::optional<std::uint64_t> QInPacket::frameSize(rt::ByteView received, FrameLength form) {
    if (received.size() < frameHeaderSize(form))
        return std::nullopt;
    ByteReader frame(received);
    const std::uint32_t header = frame.readUint16();
    const std::uint32_t field = form == FrameLength::FourBytes ? frame.readUint32() : frame.readUint16();
    // The header word has 16 bits, so it changes just the low half of a four-byte field. Header
    // 0x1234 and field 0x1224 give a length of 16, which makes 22 with the six header bytes. 64
    // bits keep the sum from wrapping.
    return std::uint64_t{field ^ header} + frameHeaderSize(form);
}

bool QInPacket::SetPacket(rt::ByteView received, FrameLength form) {
    *this = {};
    // An unfinished header counts as a frame of header size, which is more than was received and
    // so is refused below.
    const std::uint64_t size = frameSize(received, form).value_or(frameHeaderSize(form));
    if (size > received.size() || size > capacity) {
        rt::log::info("QNetwork: [QInPacket::SetPacket] DataLen:{} is larger than Buffer Size:{}",
                      size - frameHeaderSize(form), std::min(received.size(), capacity));
        return false;
    }
    m_header = static_cast<std::uint16_t>(ByteReader(received).readUint16());
    const rt::ByteView payload = received.first(size).subspan(frameHeaderSize(form));
    m_payload.assign(payload.begin(), payload.end());
    return true;
}

rt::ByteView QInPacket::get(std::size_t count) {
    if (m_position + count > m_payload.size()) {
        rt::log::info("QNetwork: [QInPacketT::Get] Recv Data size:{} is insufficient!!!->{} bytes", m_payload.size(),
                      m_position + count - m_payload.size());
        m_failed = true;
        return {};
    }
    // subspan() gets the old position while m_position moves on. The view points into m_payload
    // and lasts as long as that stays unchanged.
    return rt::ByteView(m_payload).subspan(std::exchange(m_position, m_position + count), count);
}

std::uint64_t QInPacket::getNumber(std::size_t width) {
    return fromLittleEndian<std::uint64_t>(get(width));
}

std::string QInPacket::GetString() {
    constexpr int textCapacity = 2048;
    const int length = GetInt16();
    if (length >= textCapacity) {
        rt::log::info("QNetwork: [QPacketBox::GetString] local Buffer is insufficient!!!->{} bytes",
                      length - textCapacity);
        return {};
    }
    // A negative length would turn into a huge count, so it is read as an empty text.
    return std::string(rt::textOf(get(std::max(length, 0))));
}

std::string QInPacket::DumpString() const {
    std::string text = fmt::format("[DataLen:{}] ", m_payload.size());
    for (const std::uint8_t byte : m_payload)
        text += fmt::format("{:02x} ", byte);
    return text;
}
