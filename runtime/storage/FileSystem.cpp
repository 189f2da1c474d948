/*
 * Does the storage's disk work through POSIX calls and std::filesystem, handing system failures
 * back as error codes. Both write() and append() go through writeAll() and differ by one open
 * flag; neither waits for the disk, which takes a separate sync(). On the reading side, readFile()
 * gives the same empty answer for a missing file and an unreadable one, and logs only the latter.
 */
#include "runtime/storage/FileSystem.h"

#include "runtime/Log.h"
#include "runtime/storage/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace rt {

namespace fs = std::filesystem;

namespace {

std::error_code readWhole(const fs::path& path, Bytes& bytes) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status = {};
    if (!file || fstat(file.get(), &status) != 0)
        return lastSystemError();
    // The size is a starting point: if fstat says 100 bytes but the file ends after 60, the buffer
    // is cut to 60, which also ends the loop. Bytes added after fstat are not read.
    bytes.resize(status.st_size);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = read(file.get(), bytes.data() + done, bytes.size() - done);
        if (count > 0)
            done += count;
        else if (count == 0)
            bytes.resize(done);
        else if (errno != EINTR)
            return lastSystemError();
    }
    return {};
}

std::error_code writeAll(const fs::path& path, ByteView bytes, int mode) {
    FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, S_IRUSR | S_IWUSR));
    if (!file)
        return lastSystemError();
    // A call may take only part, such as 4 of 10 bytes; the view then shrinks to the remaining 6.
    // An interrupted call is repeated with the view unchanged.
    while (!bytes.empty()) {
        const ssize_t count = ::write(file.get(), bytes.data(), bytes.size());
        if (count >= 0)
            bytes = bytes.subspan(count);
        else if (errno != EINTR)
            return lastSystemError();
    }
    // Closed by hand, since the destructor would drop an error reported here.
    return file.close();
}

} // namespace

bool isFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<Bytes> readFile(const fs::path& path) {
    if (!isFile(path))
        return std::nullopt;
    Bytes bytes;
    if (const std::error_code error = readWhole(path, bytes)) {
        log::error("Cannot read {}: {}", path.string(), error.message());
        return std::nullopt;
    }
    return bytes;
}

std::error_code FileSystem::createFolders(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return error;
}

std::error_code FileSystem::write(const Path& path, ByteView bytes) {
    return writeAll(path, bytes, O_TRUNC);
}

std::error_code FileSystem::append(const Path& path, ByteView bytes) {
    return writeAll(path, bytes, O_APPEND);
}

std::error_code FileSystem::sync(const Path& path) {
    // Opened for reading, because a folder cannot be opened for writing.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // EINVAL comes from a file system that has nothing to sync, as some shared folders say of a directory.
    const bool failed = !file || (fsync(file.get()) != 0 && errno != EINVAL);
    return failed ? lastSystemError() : std::error_code();
}

std::error_code FileSystem::rename(const Path& from, const Path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

std::error_code FileSystem::readable(const Path& path) {
    // Not blocking, since a folder may hold a pipe.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return file ? std::error_code() : lastSystemError();
}

std::error_code FileSystem::remove(const Path& file) {
    std::error_code error;
    fs::remove(file, error);
    return error;
}

} // namespace rt
