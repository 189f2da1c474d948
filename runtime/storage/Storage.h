#pragma once

#include "runtime/Bytes.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rt {

// Why saving fails, in the terms that the player is told.
// NoAnswer: a batch has been on its way for long. LostAtEnd: the game ended last time before its last batch was
// written.
enum class SaveProblem { DiskFull, NoPermission, InTheWay, Other, NoAnswer, LostAtEnd };

struct SaveFailure {
    static SaveFailure of(std::error_code error);

    SaveProblem problem = SaveProblem::Other;
    std::string detail; // the system's words, for the log

    bool operator==(const SaveFailure&) const = default;
};

// Tells which files belong to a set that must stay consistent, and whether a file of it is sound. The storage knows
// nothing of what the files mean; whoever reads them back does.
struct FileCheck {
    std::function<bool(std::string_view path)> claims;
    std::function<bool(std::string_view path, ByteView bytes)> isSound;
};

// What a fallback found and did.
struct Fallback {
    struct Damaged {
        std::string path;
        // Where the damaged file now lies; empty when there was nothing left to keep, as for a deleted file.
        std::string keptAs;
    };

    std::vector<Damaged> damaged;
    // Whether the whole set was put back from the last generation. When damage was found and this is false, no
    // generation was sound, and the damaged files are as they were found.
    bool restored = false;
    // How long ago the generation that was put back was written.
    std::chrono::seconds age{};

    bool foundDamage() const { return !damaged.empty(); }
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

    // Flushes, and syncs what the disk has of earlier batches, so that the next start has nothing to finish: for the
    // end of the game.
    virtual bool settle() { return flush(); }

    // Why saving has begun to fail; answers once for each spell of failures.
    virtual std::optional<SaveFailure> takeFailure() = 0;

    // Besides the files, the storage keeps the last generation of every file that it wrote, as copies of their own.
    // When a file that the check claims is damaged, missing, unreadable or something else than a file, this puts
    // back the whole claimed set from that generation, provided each of its files is sound, so that the folder again
    // holds a state that was written as one. Damaged files are moved aside as NAME.damagedN. Waits for the disk.
    virtual Fallback fallBack(const FileCheck& check) = 0;
};

} // namespace rt
