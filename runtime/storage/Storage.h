#pragma once

#include "runtime/Bytes.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace rt {

// Why saving fails, in the terms that the player is told.
enum class SaveProblem { DiskFull, NoPermission, InTheWay, Other };

struct SaveFailure {
    static SaveFailure of(std::error_code error);

    SaveProblem problem = SaveProblem::Other;
    std::string detail; // the system's words, for the log

    bool operator==(const SaveFailure&) const = default;
};

// The player's data folder. Changes are staged in memory, where reads see them at once, and reach the disk
// in batches: after a crash the folder holds the state at the end of some frame, never a mix.
// Paths are relative to the folder, as in "asset_tarn/zoneinfo.dat". Safe on any thread.
class Storage {
public:
    virtual ~Storage() = default;

    // The folder's own path, ending in "/".
    virtual std::string writablePath() const = 0;

    // Makes the folder at once. Writing a file makes the folders it needs by itself.
    virtual bool createFolder(std::string_view path) = 0;

    virtual bool exists(std::string_view path) const = 0;
    virtual std::optional<Bytes> read(std::string_view path) const = 0;

    // Stages the file. False for a path outside the folder, and while the last batch could not be written.
    virtual bool write(std::string_view path, Bytes bytes) = 0;
    // Stages the removal. False when there is no such file.
    virtual bool remove(std::string_view path) = 0;

    // Hands all that is staged to the writer as one batch, without waiting. The frame loop calls it every few
    // seconds, and at the end of a frame that bought something with jewels.
    virtual void commit() = 0;
    // Commits and waits for the disk. False when the batch could not be written; it then stays staged.
    virtual bool flush() = 0;

    // Why saving has begun to fail; answers once for each spell of failures.
    virtual std::optional<SaveFailure> takeFailure() = 0;
};

} // namespace rt
