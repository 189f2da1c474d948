#pragma once

#include "runtime/Services.h"
#include "runtime/storage/Storage.h"

namespace rt {

// Stands in front of the game's storage while it lives, and hands every call on to it; a subclass overrides what it
// watches or changes. One class, so that a new call of the storage reaches every stand-in at once.
class StorageInFront : public Storage {
public:
    StorageInFront() : m_behind(storage()) { services().storage = this; }
    StorageInFront(const StorageInFront&) = delete;
    StorageInFront& operator=(const StorageInFront&) = delete;
    ~StorageInFront() override { services().storage = &m_behind; }

    std::string writablePath() const override { return m_behind.writablePath(); }
    bool createFolder(std::string_view path) override { return m_behind.createFolder(path); }
    bool exists(std::string_view path) const override { return m_behind.exists(path); }
    std::optional<Bytes> read(std::string_view path) const override { return m_behind.read(path); }
    bool write(std::string_view path, Bytes bytes) override { return m_behind.write(path, std::move(bytes)); }
    bool remove(std::string_view path) override { return m_behind.remove(path); }
    void commit() override { m_behind.commit(); }
    bool flush() override { return m_behind.flush(); }
    bool settle() override { return m_behind.settle(); }
    std::optional<SaveFailure> takeFailure() override { return m_behind.takeFailure(); }
    Fallback fallBack(const FileCheck& check) override { return m_behind.fallBack(check); }

protected:
    Storage& behind() const { return m_behind; }

private:
    Storage& m_behind;
};

} // namespace rt
