#pragma once

#include "runtime/Bytes.h"

#include <filesystem>
#include <optional>

namespace rt {

bool isFile(const std::filesystem::path& path);
// Nothing when there is no such file, or when it cannot be read; the latter is logged.
std::optional<Bytes> readFile(const std::filesystem::path& path);

// Every call by which saving changes the disk, and the start's look at what it may read. Tests override them to fail,
// or to die, at any step.
class FileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~FileSystem() = default;

    virtual std::error_code createFolders(const Path& folder);
    // Creates or replaces the file.
    virtual std::error_code write(const Path& file, ByteView bytes);
    // Adds to the end of the file, creating it if need be.
    virtual std::error_code append(const Path& file, ByteView bytes);
    // Waits until a file's bytes, or a folder's names, are on the disk.
    virtual std::error_code sync(const Path& path);
    virtual std::error_code rename(const Path& from, const Path& to);
    // A file that is not there counts as removed.
    virtual std::error_code remove(const Path& file);
    // Whether a file can be read, or a folder listed.
    virtual std::error_code readable(const Path& path);
};

} // namespace rt
