#pragma once

#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"
#include "engine/core/GameClock.h"

#include <optional>
#include <string>
#include <string_view>

// The envelope of every save file: "ver", a version byte, the fields and their CRC-32, all enciphered.

class SaveWriter : public ByteWriter {
public:
    explicit SaveWriter(std::uint8_t version);

    void writeStamp(const _FILETIME& stamp);
    // The bytes as they are stored.
    rt::Bytes seal() const;
};

// A deciphered save file. One without the header is version 0.
class SaveImage {
public:
    explicit SaveImage(rt::Bytes stored);

    std::uint8_t version() const { return m_version; }
    bool hasHeader() const { return m_headerSize > 0; }
    bool hasValidCrc() const { return m_hasValidCrc; }
    // What lies between the header and a valid CRC.
    rt::ByteView fields() const;

private:
    rt::Bytes m_plain;
    std::size_t m_headerSize = 0;
    std::uint8_t m_version = 0;
    bool m_hasValidCrc = false;
};

// Reads the fields of an image. Past their end it yields zeros and empty texts.
class SaveReader : public ByteReader {
public:
    explicit SaveReader(const SaveImage& image)
        : ByteReader(image.fields()), m_version(image.version()), m_hasValidCrc(image.hasValidCrc()) {}

    std::uint8_t version() const { return m_version; }
    // Whether what was read so far can be trusted: the checksum held and no field ran past the end.
    bool isSound() const { return m_hasValidCrc && !endedEarly(); }
    int readUint8() { return expect(sizeof(std::uint8_t)) ? ByteReader::readUint8() : 0; }
    std::int32_t readSint32() { return expect(sizeof(std::int32_t)) ? ByteReader::readSint32() : 0; }
    _FILETIME readStamp();

    // Whether so many bytes are left. If not, the file has ended early.
    bool expect(int count);
    bool endedEarly() const { return m_endedEarly || position() > size(); }

private:
    std::uint8_t m_version = 0;
    bool m_hasValidCrc = false;
    bool m_endedEarly = false;
};

// A file's name in that world: the base name, with the world's number after it from world 1 on.
std::string saveFileName(std::string_view base, int world);
