#pragma once

#include "runtime/StartRefusal.h"
#include "runtime/storage/BatchWriter.h"
#include "runtime/storage/FileDescriptor.h"
#include "runtime/storage/Storage.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace rt {

// The data folder on the disk, held against other copies of the game and written by a thread of its own.
class DiskStorage final : public Storage {
public:
    struct Opened {
        std::unique_ptr<DiskStorage> storage;
        // Why there is no storage.
        std::optional<StartRefusal> refusal;
    };

    // $XDG_DATA_HOME/tarn when that is an absolute path, else ~/.local/share/tarn.
    static std::filesystem::path defaultFolder();
    // Makes the folder, locks it, and finishes or discards what a crash left behind.
    static Opened open(const std::filesystem::path& folder,
                       std::unique_ptr<FileSystem> disk = std::make_unique<FileSystem>());

    // How long a batch may take: past `slow` the player is told, and past `ending` a flush stops waiting for it, so
    // that the game can end whatever the disk does; with the frame's own patience, within three seconds of a signal.
    struct Patience {
        std::chrono::milliseconds slow{4000};
        std::chrono::milliseconds ending{2000};
    };

    // Where a game that ended before its last batch reached the disk leaves word for the next start: beside the
    // session's other runtime files, since the data folder's own disk is the one that did not answer.
    static std::filesystem::path unsavedNote(const std::filesystem::path& folder);

    DiskStorage(BatchWriter writer, FileDescriptor lock);
    // Flushes and syncs the journal to the files. When the disk does not answer in time, ends the process, since the
    // writer thread cannot be stopped while the system holds it.
    ~DiskStorage() override;

    void setPatience(Patience patience);

    std::string writablePath() const override;
    bool createFolder(std::string_view path) override;

    bool exists(std::string_view path) const override;
    std::optional<Bytes> read(std::string_view path) const override;
    bool write(std::string_view path, Bytes bytes) override;
    bool remove(std::string_view path) override;

    void commit() override;
    bool flush() override;
    bool settle() override;
    std::optional<SaveFailure> takeFailure() override;
    Fallback fallBack(const FileCheck& check) override;

private:
    const Change* findChange(std::string_view path) const;
    bool touchesUnreadFile(const Batch& batch) const;
    // Whether the last generation holds a copy of the file with other bytes.
    bool differsFromItsCopy(std::string_view path, const Bytes& bytes) const;
    void requestWrite();
    bool awaitAnswer(std::unique_lock<std::mutex>& lock, std::uint64_t request);
    bool isOverdue() const;
    void leaveNote();
    void writeBatches();
    // A lock whose file went with its folder keeps no second copy out, so it is taken again where the folder is now.
    void lockAgainIfGone();
    Batch batchFor(const FileSet& known) const;
    void noteResult(std::error_code error, const Batch& written);

    BatchWriter m_writer;
    FileDescriptor m_lock;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // A change moves down through these three, and a read looks through them in this order.
    Batch m_staged;
    Batch m_waiting;
    Batch m_writing;
    // The game took these for missing, so what it writes in their place would be a new game over an old one.
    mutable std::set<std::string, std::less<>> m_unreadFiles;
    std::uint64_t m_requested = 0;
    std::uint64_t m_answered = 0;
    bool m_failing = false;
    bool m_stopping = false;
    std::optional<SaveFailure> m_untoldFailure;
    // What the files hold, as the writer left them or the game read them.
    mutable FileSet m_known;
    std::optional<std::chrono::steady_clock::time_point> m_writeStarted;
    bool m_slowTold = false;
    bool m_noteLeft = false;
    Patience m_patience;
    std::thread m_thread;
};

} // namespace rt
