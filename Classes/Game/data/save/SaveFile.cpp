/*
 * Builds and opens the envelope around a save file's fields. SaveWriter starts with the header and
 * seal adds checksum and cipher; SaveImage undoes this in reverse, and SaveReader then walks the
 * fields it exposes.
 */
#include "Game/data/save/SaveFile.h"

#include "engine/core/CCipher.h"
#include "engine/core/VXFile.h"

namespace {

constexpr std::string_view magic = "ver";
constexpr std::size_t crcSize = sizeof(std::uint32_t);

} // namespace

SaveWriter::SaveWriter(std::uint8_t version) {
    writeBuff(rt::bytesOf(magic));
    writeUint8(version);
}

void SaveWriter::writeStamp(const _FILETIME& stamp) {
    writeUint64(app::FT2ULL(stamp));
}

rt::Bytes SaveWriter::seal() const {
    // Works on a copy, so the writer keeps its plain bytes and can be sealed or compared again.
    ByteWriter file = *this;
    file.writeUint32(VXFile::crc32(bytes()));
    rt::Bytes stored = file.take();
    CCipher::Encrypt(stored);
    return stored;
}

SaveImage::SaveImage(rt::Bytes stored) : m_plain(std::move(stored)) {
    CCipher::Decrypt(m_plain);
    // The size must exceed the magic, so that a version byte is there to read.
    if (m_plain.size() > magic.size() && rt::textOf(m_plain).starts_with(magic)) {
        m_version = m_plain[magic.size()];
        m_headerSize = magic.size() + 1;
    }
    if (m_plain.size() >= m_headerSize + crcSize) {
        const rt::ByteView all(m_plain);
        m_hasValidCrc = ByteReader(all.last(crcSize)).readUint32() == VXFile::crc32(all.first(all.size() - crcSize));
    }
}

rt::ByteView SaveImage::fields() const {
    // A checksum that does not match stays part of the fields.
    return rt::ByteView(m_plain).subspan(m_headerSize, m_plain.size() - m_headerSize - (m_hasValidCrc ? crcSize : 0));
}

_FILETIME SaveReader::readStamp() {
    return app::ULL2FT(readUint64());
}

bool SaveReader::expect(int count) {
    // Sticky: after one shortfall even a smaller read that would fit is refused.
    m_endedEarly |= remaining() < count;
    return !m_endedEarly;
}

std::string saveFileName(std::string_view base, int world) {
    return std::string(base) + (world > 0 ? std::to_string(world) : "");
}
