#pragma once

#include "runtime/Services.h"
#include "runtime/storage/Storage.h"

namespace test {

// The game's storage, counting the batches handed to the disk. Frames here run far faster than the disk, which
// merges what waits, so the disk's own count would tell its speed rather than the game's cadence.
class CountedStorage final : public rt::Storage {
public:
    CountedStorage() : m_disk(rt::storage()) { rt::services().storage = this; }
    CountedStorage(const CountedStorage&) = delete;
    CountedStorage& operator=(const CountedStorage&) = delete;
    ~CountedStorage() override { rt::services().storage = &m_disk; }

    int commits() const { return m_commits; }

    std::string writablePath() const override { return m_disk.writablePath(); }
    bool createFolder(std::string_view path) override { return m_disk.createFolder(path); }
    bool exists(std::string_view path) const override { return m_disk.exists(path); }
    std::optional<rt::Bytes> read(std::string_view path) const override { return m_disk.read(path); }
    bool write(std::string_view path, rt::Bytes bytes) override { return m_disk.write(path, std::move(bytes)); }
    bool remove(std::string_view path) override { return m_disk.remove(path); }
    void commit() override {
        ++m_commits;
        m_disk.commit();
    }
    bool flush() override { return m_disk.flush(); }
    std::optional<rt::SaveFailure> takeFailure() override { return m_disk.takeFailure(); }
    rt::Fallback fallBack(const rt::FileCheck& check) override { return m_disk.fallBack(check); }

private:
    rt::Storage& m_disk;
    int m_commits = 0;
};

} // namespace test
