#pragma once

#include "runtime/StartRefusal.h"
#include "runtime/storage/BatchWriter.h"
#include "runtime/storage/FileDescriptor.h"
#include "runtime/storage/Storage.h"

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

    DiskStorage(BatchWriter writer, FileDescriptor lock);
    // Flushes.
    ~DiskStorage() override;

    std::string writablePath() const override;
    bool createFolder(std::string_view path) override;

    bool exists(std::string_view path) const override;
    std::optional<Bytes> read(std::string_view path) const override;
    bool write(std::string_view path, Bytes bytes) override;
    bool remove(std::string_view path) override;

    void commit() override;
    bool flush() override;
    std::optional<SaveFailure> takeFailure() override;
    Fallback fallBack(const FileCheck& check) override;

private:
    const Change* findChange(std::string_view path) const;
    bool touchesUnreadFile(const Batch& batch) const;
    void requestWrite();
    void writeBatches();
    void noteResult(std::error_code error);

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
    std::thread m_thread;
};

} // namespace rt
