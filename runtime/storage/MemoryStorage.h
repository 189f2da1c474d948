#pragma once

#include "runtime/storage/Storage.h"

#include <map>
#include <mutex>

namespace rt {

// Storage that never touches the disk, for tests and tools.
class MemoryStorage final : public Storage {
public:
    std::string writablePath() const override { return "/memory/"; }
    bool createFolder(std::string_view) override { return true; }

    bool exists(std::string_view path) const override;
    std::optional<Bytes> read(std::string_view path) const override;
    bool write(std::string_view path, Bytes bytes) override;
    bool remove(std::string_view path) override;

    void commit() override {}
    bool flush() override;
    std::optional<SaveFailure> takeFailure() override;
    Fallback fallBack(const FileCheck& check) override;

    // Acts as if the disk were full: changes are still staged and seen, but writes and flushes report failure.
    void setFailing(bool failing);
    // Every file's path, in order.
    std::vector<std::string> paths() const;
    // Changes a file as damage from outside would, leaving its last generation as it was; nothing deletes it.
    void damage(std::string_view path, std::optional<Bytes> bytes);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Bytes, std::less<>> m_files;
    std::map<std::string, Bytes, std::less<>> m_generation;
    bool m_failing = false;
    std::optional<SaveFailure> m_untoldFailure;
};

} // namespace rt
