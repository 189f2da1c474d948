#pragma once

#include "runtime/storage/FileSystem.h"
#include "runtime/storage/Storage.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace rt {

// A file's new bytes, or nothing for its removal.
using Change = std::optional<Bytes>;
// Changes by their paths in the folder.
using Batch = std::map<std::string, Change, std::less<>>;
// Files by their paths: their bytes, or nothing for a path that holds no readable file.
using FileSet = std::map<std::string, std::optional<Bytes>, std::less<>>;

// Changes several files of a folder as one. The new files are first written beside the old ones; then the batch,
// bytes and all, is added to a journal and synced; then the new files take the old ones' places. The journal's
// record is the point of no return: without it nothing has changed, and with it the next start writes the batch
// again. So a batch costs one sync, and the files themselves are synced only now and then, at a checkpoint, after
// which the journal is emptied.
// Each file is written twice, to its place and to its copy in the generation folder, within the same batch, so that
// the copies always hold the state of the last batch and share no bytes on the disk with the files in use.
// Putting back a generation goes through a marker of its own, which lists the files and is finished the same way.
class BatchWriter {
public:
    using Path = std::filesystem::path;

    // Their names start with a dot, so that no confined path reaches into them.
    static constexpr std::string_view generationFolder = ".generation";
    static constexpr std::string_view markerName = ".commit";
    // Held by the storage while the game runs.
    static constexpr std::string_view lockName = ".lock";

    BatchWriter(Path folder, std::unique_ptr<FileSystem> disk);

    const Path& folder() const { return m_folder; }

    // Finishes what the journal or a marker holds, syncs it, and removes what is left of any other batch.
    std::error_code recover();
    // After a failure the folder holds either none of the batch or, once recovered, all of it.
    std::error_code write(const Batch& batch);
    // Syncs what the journal holds to the files and empties it, as before the game ends.
    std::error_code checkpoint();
    // Whether every file still holds the bytes given, and its copy too where this writer wrote one. A folder that was
    // deleted or replaced while the game runs fails this.
    bool holds(const FileSet& files) const;
    // See Storage::fallBack.
    Fallback fallBack(const FileCheck& check);

private:
    enum class Action : char { Replace = '+', Remove = '-' };

    struct Step {
        Action action = Action::Replace;
        std::string path;
    };
    using Steps = std::vector<Step>;

    static std::string markerText(const Steps& steps);
    static std::optional<Steps> parseMarker(std::string_view text);

    enum class Copies : bool { Leave, Write };

    std::error_code writeWithMarker(const Batch& batch, Copies copies);
    std::error_code stageDrafts(const Batch& batch);
    std::error_code journal(const Batch& batch);
    std::error_code placeDrafts(const Batch& batch);
    std::error_code replayJournal(std::string_view text);
    std::error_code syncJournal();
    std::error_code prepare(const Path& file, ByteView bytes);
    std::error_code placeCopy(const Path& file, ByteView bytes);
    std::error_code placeMarker(const Steps& steps);
    std::error_code replayMarker();
    std::error_code apply(const Steps& steps);
    std::error_code perform(const Step& step);
    std::error_code perform(const Step& step, const Path& root);
    std::error_code syncFolders(const Steps& steps);
    std::error_code syncFolders(const Steps& steps, const Path& root);
    std::error_code removeLeftovers();

    void refreshGeneration(const Batch& changes);
    void keepDamaged(Fallback& result, const std::vector<std::string>& damaged, bool restoring);
    std::chrono::seconds generationAge(const FileSet& files) const;

    Path m_folder;
    Path m_marker;
    Path m_generation;
    std::unique_ptr<FileSystem> m_disk;
    bool m_needsRecovery = true;
    // What the journal holds, newest bytes only, and its size on the disk; empty when there is no journal.
    Batch m_journaled;
    std::size_t m_journalSize = 0;
    // The files whose copies this writer wrote.
    std::set<std::string, std::less<>> m_copied;
};

} // namespace rt
