#pragma once

#include "runtime/Bytes.h"

#include <optional>
#include <string>

struct tagSTRINGDATA {
    int count = 0;
    std::vector<std::string> texts;
};

// Finds resources, and reads and writes the player's files. Both are named by bare file names; the player's files
// lie in the download folder, where a file also takes the place of the packaged resource of the same name.
class VXFile {
public:
    // Relative to the player's data folder.
    static constexpr std::string_view downloadFolder = "asset_tarn/";

    static VXFile* Instance();
    VXFile();

    // These two leave the shared cursor and size alone, so they are safe inside another load and on any thread.
    static std::optional<rt::Bytes> readResource(std::string_view name, std::string_view directory);
    static std::optional<rt::Bytes> readFromDownloadFolder(std::string_view name);

    // As above, and they rewind m_readPos and set m_size.
    std::optional<rt::Bytes> loadFileFromRes(std::string_view name, std::string_view directory);
    std::optional<rt::Bytes> loadFileFromDownloadFolder(std::string_view name, std::string_view ignored = {});
    // The downloaded file's full path, or else the name's path among the packaged animations.
    std::string getFullPath(std::string_view name) const;
    bool isFileExistInDownloadFolder(std::string_view name) const;
    bool deleteFileInDownloadFolder(std::string_view fullPath) const;

    // Stages the file for the end of the frame. False while the disk cannot be written.
    static bool writeToDownloadFolder(std::string_view name, rt::Bytes bytes);
    // The same for the first m_writePos bytes of the buffer.
    bool writeApplicationData(rt::ByteView buffer, std::string_view name) const;
    // Sets m_size, but leaves m_readPos to the caller.
    std::optional<rt::Bytes> readApplicationData(std::string_view name);
    bool removeApplicationData(std::string_view name) const;
    bool findApplicationData(std::string_view name) const;

    // ByteReader's reads, at m_readPos and up to m_size.
    int fsReadUint8(rt::ByteView buffer);
    int fsReadSint8(rt::ByteView buffer);
    int fsReadUint16(rt::ByteView buffer);
    int fsReadSint16(rt::ByteView buffer);
    int fsReadUint16J(rt::ByteView buffer);
    std::int32_t fsReadSint32(rt::ByteView buffer);
    std::uint32_t fsReadUint32(rt::ByteView buffer);
    std::int32_t fsReadSint32J(rt::ByteView buffer);
    std::uint32_t fsReadUint32J(rt::ByteView buffer);
    std::uint64_t fsReadUint64(rt::ByteView buffer);
    int fsReadBuff(rt::ByteView buffer, std::span<std::uint8_t> destination, int count);
    void fsReadSTDStringJ(rt::ByteView buffer, std::string& text);
    // The text is terminated, and cut where the destination ends.
    void fsReadStringJ(rt::ByteView buffer, std::span<char> destination);

    // ByteWriter's writes, at m_writePos.
    void fsWriteUint8(rt::Bytes& buffer, std::uint8_t value);
    void fsWriteUint16(rt::Bytes& buffer, std::uint16_t value);
    void fsWriteUint16J(rt::Bytes& buffer, std::uint16_t value);
    void fsWriteSint32(rt::Bytes& buffer, std::int32_t value);
    void fsWriteUint32(rt::Bytes& buffer, std::uint32_t value);
    void fsWriteUint32J(rt::Bytes& buffer, std::uint32_t value);
    void fsWriteUint64(rt::Bytes& buffer, std::uint64_t value);
    void fsWriteBuff(rt::Bytes& buffer, rt::ByteView source);
    void fsWriteStringJ(rt::Bytes& buffer, const char* text);
    void fsWriteSTDStringJ(rt::Bytes& buffer, std::string_view text);

    void loadStringData(tagSTRINGDATA& data, std::string_view name);
    void freeStringData(tagSTRINGDATA& data) const;

    // The CRC-32 of IEEE 802.3, which ends every save file and table.
    static std::uint32_t crc32(rt::ByteView bytes);
    static std::uint32_t crc32(const std::uint8_t* bytes, int length);

    // Shared by the whole process, so only for the frame thread and never across another load.
    // A ByteReader or ByteWriter of one's own has neither limit.
    int m_readPos = 0;
    int m_writePos = 0;
    int m_size = 0;
    std::string m_downloadPath;

private:
    std::optional<rt::Bytes> noteSize(std::optional<rt::Bytes> file);

    template <typename Read, typename... Args>
    auto readAtCursor(rt::ByteView buffer, Read read, Args... args);
    template <typename Write, typename Value>
    void writeAtCursor(rt::Bytes& buffer, Write write, Value value);
};
