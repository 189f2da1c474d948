/*
 * Turns bare file names into paths, reads and writes whole files through the runtime's storage,
 * and steps through loaded buffers with a shared cursor. A resource is looked up in the download
 * folder first and in the packaged assets second. The fsRead and fsWrite methods each build a
 * short-lived ByteReader or ByteWriter at m_readPos or m_writePos and store the new position back,
 * so calls in sequence walk through a buffer. Reads also stop at m_size, which the last successful
 * load set, so a buffer must be read before another file is loaded.
 */
#include "engine/core/VXFile.h"

#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/storage/Assets.h"
#include "runtime/storage/Storage.h"

#include <zlib.h>

#include <algorithm>

namespace {

std::string downloadedPath(std::string_view name) {
    return std::string(VXFile::downloadFolder).append(name);
}

// The directory counts up to its last "/", and from the root of the pack even when it starts with one.
std::string packagedPath(std::string_view name, std::string_view directory) {
    if (directory.starts_with('/'))
        directory.remove_prefix(1);
    // "res/Data/" with "a.dat" gives "res/Data/a.dat", while "/res/Data" gives "res/a.dat", as
    // nothing after the last slash is kept. Without a slash rfind() gives npos, npos + 1 wraps to
    // 0, and the bare name is left.
    return std::string(directory.substr(0, directory.rfind('/') + 1)).append(name);
}

} // namespace

VXFile* VXFile::Instance() {
    static rt::Immortal<VXFile> file;
    return file.get();
}

VXFile::VXFile() : m_downloadPath(rt::storage().writablePath().append(downloadFolder)) {
    rt::storage().createFolder(downloadFolder);
}

std::optional<rt::Bytes> VXFile::readResource(std::string_view name, std::string_view directory) {
    if (auto downloaded = readFromDownloadFolder(name))
        return downloaded;
    return rt::assets().read(packagedPath(name, directory));
}

std::optional<rt::Bytes> VXFile::readFromDownloadFolder(std::string_view name) {
    return rt::storage().read(downloadedPath(name));
}

std::optional<rt::Bytes> VXFile::loadFileFromRes(std::string_view name, std::string_view directory) {
    // Rewound even if the load then fails, whereas m_size keeps the value of the last file that
    // was found.
    m_readPos = 0;
    return noteSize(readResource(name, directory));
}

std::optional<rt::Bytes> VXFile::loadFileFromDownloadFolder(std::string_view name, std::string_view) {
    m_readPos = 0;
    return noteSize(readFromDownloadFolder(name));
}

std::string VXFile::getFullPath(std::string_view name) const {
    return (isFileExistInDownloadFolder(name) ? m_downloadPath : "res/Ani/") + std::string(name);
}

bool VXFile::isFileExistInDownloadFolder(std::string_view name) const {
    return rt::storage().exists(downloadedPath(name));
}

bool VXFile::deleteFileInDownloadFolder(std::string_view fullPath) const {
    // Callers pass a full path here, but removal works on bare names, so the prefix is checked and
    // cut off. A path that does not start with the download folder is refused.
    return fullPath.starts_with(m_downloadPath) && removeApplicationData(fullPath.substr(m_downloadPath.size()));
}

bool VXFile::writeToDownloadFolder(std::string_view name, rt::Bytes bytes) {
    return rt::storage().write(downloadedPath(name), std::move(bytes));
}

bool VXFile::writeApplicationData(rt::ByteView buffer, std::string_view name) const {
    // m_writePos is the length of the file: at 300, a buffer of 1,024 bytes is saved as its first
    // 300. Nothing in this class rewinds it, so the caller sets it to 0 before composing the next
    // file.
    if (m_writePos < 0 || m_writePos > std::ssize(buffer))
        return false;
    return writeToDownloadFolder(name, rt::Bytes(buffer.begin(), buffer.begin() + m_writePos));
}

std::optional<rt::Bytes> VXFile::readApplicationData(std::string_view name) {
    return noteSize(readFromDownloadFolder(name));
}

bool VXFile::removeApplicationData(std::string_view name) const {
    return rt::storage().remove(downloadedPath(name));
}

bool VXFile::findApplicationData(std::string_view name) const {
    return isFileExistInDownloadFolder(name);
}

std::optional<rt::Bytes> VXFile::noteSize(std::optional<rt::Bytes> file) {
    if (file)
        m_size = static_cast<int>(file->size());
    return file;
}

template <typename Read, typename... Args>
auto VXFile::readAtCursor(rt::ByteView buffer, Read read, Args... args) {
    // The clamp keeps the view inside the buffer when m_size belongs to a larger file: with m_size
    // 500 and 200 bytes, reading ends at 200. A negative m_size gives an empty view.
    ByteReader reader(buffer.first(std::clamp<std::ptrdiff_t>(m_size, 0, std::ssize(buffer))), m_readPos);
    auto value = (reader.*read)(args...);
    m_readPos = reader.position();
    return value;
}

int VXFile::fsReadUint8(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readUint8);
}

int VXFile::fsReadSint8(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readSint8);
}

int VXFile::fsReadUint16(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readUint16);
}

int VXFile::fsReadSint16(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readSint16);
}

int VXFile::fsReadUint16J(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readUint16J);
}

std::int32_t VXFile::fsReadSint32(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readSint32);
}

std::uint32_t VXFile::fsReadUint32(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readUint32);
}

std::int32_t VXFile::fsReadSint32J(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readSint32J);
}

std::uint32_t VXFile::fsReadUint32J(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readUint32J);
}

std::uint64_t VXFile::fsReadUint64(rt::ByteView buffer) {
    return readAtCursor(buffer, &ByteReader::readUint64);
}

int VXFile::fsReadBuff(rt::ByteView buffer, std::span<std::uint8_t> destination, int count) {
    return readAtCursor(buffer, &ByteReader::readBuff, destination, count);
}

void VXFile::fsReadSTDStringJ(rt::ByteView buffer, std::string& text) {
    text = readAtCursor(buffer, &ByteReader::readStringJ);
}

void VXFile::fsReadStringJ(rt::ByteView buffer, std::span<char> destination) {
    const std::string text = readAtCursor(buffer, &ByteReader::readStringJ);
    // Clearing everything first supplies the terminator: 8 chars of room take "abcdefg" from
    // "abcdefghij" and leave the last one zero. The cursor has still moved past the whole text.
    std::ranges::fill(destination, '\0');
    // For an empty destination, size() - 1 would wrap to a huge count.
    if (!destination.empty())
        text.copy(destination.data(), destination.size() - 1);
}

template <typename Write, typename Value>
void VXFile::writeAtCursor(rt::Bytes& buffer, Write write, Value value) {
    // The buffer is moved into the writer and taken back below, so its contents are not copied for
    // each field. Until take() returns it, the caller's buffer must not be used.
    ByteWriter writer(std::move(buffer), m_writePos);
    (writer.*write)(value);
    m_writePos = writer.position();
    buffer = writer.take();
}

void VXFile::fsWriteUint8(rt::Bytes& buffer, std::uint8_t value) {
    writeAtCursor(buffer, &ByteWriter::writeUint8, value);
}

void VXFile::fsWriteUint16(rt::Bytes& buffer, std::uint16_t value) {
    writeAtCursor(buffer, &ByteWriter::writeUint16, value);
}

void VXFile::fsWriteUint16J(rt::Bytes& buffer, std::uint16_t value) {
    writeAtCursor(buffer, &ByteWriter::writeUint16J, value);
}

void VXFile::fsWriteSint32(rt::Bytes& buffer, std::int32_t value) {
    writeAtCursor(buffer, &ByteWriter::writeSint32, value);
}

void VXFile::fsWriteUint32(rt::Bytes& buffer, std::uint32_t value) {
    writeAtCursor(buffer, &ByteWriter::writeUint32, value);
}

void VXFile::fsWriteUint32J(rt::Bytes& buffer, std::uint32_t value) {
    writeAtCursor(buffer, &ByteWriter::writeUint32J, value);
}

void VXFile::fsWriteUint64(rt::Bytes& buffer, std::uint64_t value) {
    writeAtCursor(buffer, &ByteWriter::writeUint64, value);
}

void VXFile::fsWriteBuff(rt::Bytes& buffer, rt::ByteView source) {
    writeAtCursor(buffer, &ByteWriter::writeBuff, source);
}

void VXFile::fsWriteStringJ(rt::Bytes& buffer, const char* text) {
    // The pointer becomes a string_view, so it must be non-null and end in a zero.
    fsWriteSTDStringJ(buffer, text);
}

void VXFile::fsWriteSTDStringJ(rt::Bytes& buffer, std::string_view text) {
    writeAtCursor(buffer, &ByteWriter::writeStringJ, text);
}

void VXFile::loadStringData(tagSTRINGDATA& data, std::string_view name) {
    constexpr int firstEntry = 8;
    constexpr int unusedEntryBytes = 6;
    constexpr int smallestEntry = unusedEntryBytes + sizeof(std::int32_t);

    freeStringData(data);
    // This goes through the shared cursor: it rewinds m_readPos and sets m_size, so it must not
    // run while another buffer is being read.
    const std::optional<rt::Bytes> file = loadFileFromRes(name, "/res/Data");
    if (!file)
        return;
    ByteReader reader(*file);
    const int count = reader.readSint32J();
    reader.seek(firstEntry);
    // Keeps a damaged count from driving the loop. With 100 bytes left and at least 10 per entry,
    // 10 entries pass and 11 leave the data empty.
    if (count < 0 || count > reader.remaining() / smallestEntry)
        return;
    // data.count is itself the loop counter, so it matches the number of texts at the end of each
    // pass.
    for (data.count = 0; data.count < count; ++data.count) {
        reader.skip(unusedEntryBytes);
        data.texts.push_back(reader.readStringJ());
    }
}

void VXFile::freeStringData(tagSTRINGDATA& data) const {
    data = {};
}

std::uint32_t VXFile::crc32(rt::ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

std::uint32_t VXFile::crc32(const std::uint8_t* bytes, int length) {
    // A negative length would turn into an enormous size, so it counts as empty, whose CRC is 0.
    return length > 0 ? crc32(rt::ByteView(bytes, length)) : 0;
}
