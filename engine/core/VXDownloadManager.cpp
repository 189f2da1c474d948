/*
 * Downloads a file over HTTP and stores it, or unpacks it when the URL names a zip archive.
 * download() notes the request in the members and calls start(); run() works from those members,
 * asking for the size first and fetching the body unless setMode() chose a probe. The counters and
 * the m_busy and m_failed flags carry the progress and the result.
 */
#include "engine/core/VXDownloadManager.h"

#include "engine/core/Md5.h"
#include "engine/core/VXFile.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/device/Http.h"
#include "runtime/storage/RelativePath.h"
#include "runtime/storage/Storage.h"

#include <algorithm>
#include <array>
#include <zip.h>

namespace {

constexpr std::size_t longestEntryName = 512;
constexpr std::size_t readChunk = 8192;
// An archive is held in memory until all of it has been read.
constexpr std::size_t largestUnpackedSize = std::size_t{512} << 20;
constexpr double bytesPerKilobyte = 1000;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

struct Entry {
    std::string name;
    bool isFolder = false;
    rt::Bytes bytes;
};

std::string withinDataFolder(std::string_view path) {
    const std::string folder = rt::storage().writablePath();
    return std::string(path.starts_with(folder) ? path.substr(folder.size()) : path);
}

Archive openArchive(rt::ByteView bytes) {
    // The 0 tells libzip not to free the buffer, which it reads in place: the bytes must outlive
    // the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    // An open archive owns its source, so the source is freed here just when opening failed.
    if (!archive)
        zip_source_free(source);
    return {archive, zip_discard};
}

std::optional<Entry> readEntry(zip_t* archive, zip_uint64_t index, std::size_t room) {
    const char* name = zip_get_name(archive, index, 0);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!name || !file)
        return std::nullopt;
    Entry entry{.name = name};
    const bool tooLong = entry.name.size() > longestEntryName;
    entry.isFolder = entry.name.ends_with('/');
    if (entry.isFolder)
        entry.name.pop_back();
    if (tooLong || !rt::isConfinedPath(entry.name))
        return std::nullopt;

    std::array<std::uint8_t, readChunk> chunk;
    zip_int64_t count = 0;
    // The last chunk may go past the room; the loop then stops with a positive count, which the
    // return treats as a failure, like the negative count of a read error. Content that exactly
    // fills the room reads on to 0 and is accepted.
    while (entry.bytes.size() <= room && (count = zip_fread(file.get(), chunk.data(), chunk.size())) > 0)
        entry.bytes.insert(entry.bytes.end(), chunk.begin(), chunk.begin() + count);
    return count == 0 ? std::optional(std::move(entry)) : std::nullopt;
}

bool unpack(rt::ByteView bytes, const std::string& folder) {
    const Archive archive = openArchive(bytes);
    if (!archive)
        return false;
    std::vector<Entry> entries;
    std::size_t room = largestUnpackedSize;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        std::optional<Entry> entry = readEntry(archive.get(), index, room);
        if (!entry)
            return false;
        // This cannot wrap, as readEntry() returns no more bytes than the room it was given.
        room -= entry->bytes.size();
        entries.push_back(std::move(*entry));
    }
    // Writing starts after all entries have been read, so an unreadable archive leaves no files
    // behind. A failed write ends the loop, and the files already written stay.
    return std::ranges::all_of(entries, [&](Entry& entry) {
        // The two are joined as they are, so the folder must end with a slash.
        const std::string path = folder + entry.name;
        return entry.isFolder ? rt::storage().createFolder(path) : rt::storage().write(path, std::move(entry.bytes));
    });
}

} // namespace

VXDownloadManager* VXDownloadManager::Instance() {
    static rt::Immortal<VXDownloadManager> manager;
    return manager.get();
}

int VXDownloadManager::download(std::string_view url, std::string_view destination, std::string_view credential,
                                std::string_view fileName) {
    m_url = url;
    m_destination = destination;
    m_credential = credential;
    m_fileName = fileName;
    m_contentLength = -1;
    m_bytesReceived = 0;
    m_failed = false;
    // Set before start(), because run() clears it when it ends.
    m_busy = true;
    const int error = start();
    if (error != 0) {
        m_failed = true;
        m_busy = false;
    }
    return error;
}

// The totals add up over several downloads: download() leaves them alone, and this call starts
// them afresh.
void VXDownloadManager::setMode(bool probeOnly) {
    m_probeOnly = probeOnly;
    m_bytesReceived = 0;
    m_contentLength = 0;
    m_totalKilobytes = 0;
    m_totalBytes = 0;
}

int VXDownloadManager::run() {
    // Copied first, so that a setMode() during the size request does not change what this run
    // does.
    const bool probeOnly = m_probeOnly;
    getContentSize();
    m_failed = !probeOnly && !fetch();
    m_busy = false;
    return 0;
}

bool VXDownloadManager::getContentSize() {
    const std::int64_t size =
        rt::httpGet({.url = m_url, .credential = m_credential, .headersOnly = true}).announcedSize;
    m_contentLength = static_cast<double>(size);
    if (size > 0)
        m_totalKilobytes += static_cast<double>(size) / bytesPerKilobyte;
    return !m_failed;
}

bool VXDownloadManager::fetch() {
    rt::Bytes file;
    rt::HttpRequest request{.url = m_url, .credential = m_credential};
    request.onData = [&](rt::ByteView data) { write_data(data, file); };
    if (rt::httpGet(request).outcome != rt::HttpResult::Outcome::Done)
        return false;
    // The search accepts .zip anywhere after the first character, not just at the end. An archive
    // goes to downloadFolder, and m_destination is then not used.
    if (m_url.find(".zip", 1) != m_url.npos)
        return unpack(file, std::string(VXFile::downloadFolder));
    return rt::storage().write(withinDataFolder(m_destination), std::move(file));
}

void VXDownloadManager::write_data(rt::ByteView data, rt::Bytes& file) {
    file.insert(file.end(), data.begin(), data.end());
    // Counts this download alone, while m_totalBytes runs on until setMode().
    m_bytesReceived += static_cast<std::int32_t>(data.size());
    m_totalBytes += static_cast<double>(data.size());
}

bool VXDownloadManager::uncompress(std::string_view archive, std::string_view folder) {
    const std::optional<rt::Bytes> bytes = rt::storage().read(withinDataFolder(archive));
    return bytes && unpack(*bytes, withinDataFolder(folder));
}

std::string VXDownloadManager::MD5_DigestString(const std::uint8_t* bytes, unsigned length) {
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::MD5_DigestString(rt::textOf({bytes, length}));
}
