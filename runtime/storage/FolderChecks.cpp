/*
 * Decides at start whether a data folder can be used, returning a refusal for the first obstacle
 * and nothing when there is none. One part walks the tree and tests that files and folders open;
 * the other renames whatever holds a reserved name but has the wrong type. DiskStorage::open()
 * clears the lock's name, takes the lock, runs the read check and only then clears the remaining
 * names.
 */
#include "runtime/storage/FolderChecks.h"

#include "runtime/Log.h"
#include "runtime/storage/BatchWriter.h"
#include "runtime/storage/Generations.h"

#include <fmt/format.h>

namespace rt {

namespace fs = std::filesystem;

namespace {

struct OwnName {
    std::string_view name;
    fs::file_type type;
};

constexpr OwnName lockFile{BatchWriter::lockName, fs::file_type::regular};
constexpr OwnName ownNames[] = {{BatchWriter::markerName, fs::file_type::regular},
                                {BatchWriter::generationFolder, fs::file_type::directory}};

// Links are not followed, so a dangling one still counts as taken and is not replaced by the
// rename. So does a path whose state cannot be determined.
bool isTaken(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

std::optional<StartRefusal> clearOwnName(const fs::path& root, const OwnName& own, FileSystem& disk) {
    const fs::path path = root / own.name;
    std::error_code ignored;
    // The entry itself is examined: a link in the lock file's place has the type symlink, not
    // regular, so it is moved aside even when it points to a regular file.
    const fs::file_type found = fs::symlink_status(path, ignored).type();
    if (found == fs::file_type::not_found || found == own.type)
        return std::nullopt;
    const std::string aside = damagedName(own.name, [&](const std::string& name) { return isTaken(root / name); });
    if (const std::error_code error = disk.rename(path, root / aside))
        return StartRefusal(
            StartRefusal::Reason::InTheWay, path,
            fmt::format("{} is in the way of the game's own and cannot be moved: {}", path.string(), error.message()));
    log::warning("{} was in the way of the game's own; it is kept as {}", path.string(), (root / aside).string());
    return std::nullopt;
}

StartRefusal unreadable(const fs::path& path, std::error_code error) {
    return StartRefusal(StartRefusal::Reason::Unreadable, path,
                        fmt::format("cannot read {}: {}", path.string(), error.message()));
}

// A link is followed for its own check, but not into, so that one that leads back up cannot loop.
std::optional<StartRefusal> findUnreadableIn(const fs::path& folder, FileSystem& disk) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const fs::path& path = entry->path();
        std::error_code notFollowed;
        const fs::file_type type = fs::status(path, notFollowed).type();
        if (notFollowed || type == fs::file_type::not_found)
            return unreadable(path,
                              notFollowed ? notFollowed : std::make_error_code(std::errc::no_such_file_or_directory));
        // Pipes, sockets and devices are passed over without a refusal.
        if (type != fs::file_type::regular && type != fs::file_type::directory)
            continue;
        if (const std::error_code notRead = disk.readable(path))
            return unreadable(path, notRead);
        if (type == fs::file_type::directory && !entry->is_symlink()) {
            if (auto found = findUnreadableIn(path, disk))
                return found;
        }
    }
    // A failed open or increment ends the loop with the error set, so a listing that broke off
    // halfway is not taken for a complete one.
    return error ? std::optional(unreadable(folder, error)) : std::nullopt;
}

} // namespace

std::optional<StartRefusal> clearLockName(const fs::path& root, FileSystem& disk) {
    return clearOwnName(root, lockFile, disk);
}

std::optional<StartRefusal> clearOwnNames(const fs::path& root, FileSystem& disk) {
    for (const OwnName& own : ownNames) {
        if (auto refusal = clearOwnName(root, own, disk))
            return refusal;
    }
    return std::nullopt;
}

std::optional<StartRefusal> findUnreadable(const fs::path& root, FileSystem& disk) {
    // The walk tests only what lies inside a folder, so the root needs its own check.
    if (const std::error_code error = disk.readable(root))
        return unreadable(root, error);
    return findUnreadableIn(root, disk);
}

} // namespace rt
