#pragma once

#include "runtime/storage/Assets.h"

#include <map>
#include <string>

namespace rt {

// Content held in memory, for tests and tools. What it lacks is asked of the fallback, if there is one.
class MemoryAssets final : public Assets {
public:
    explicit MemoryAssets(const Assets* fallback = nullptr) : m_fallback(fallback) {}

    void add(std::string_view path, Bytes bytes) { m_files[std::string(path)] = std::move(bytes); }
    void add(std::string_view path, std::string_view text) { add(path, Bytes(text.begin(), text.end())); }

    bool exists(std::string_view path) const override {
        return m_files.contains(path) || (m_fallback && m_fallback->exists(path));
    }

    std::optional<Bytes> read(std::string_view path) const override {
        if (const auto file = m_files.find(path); file != m_files.end())
            return file->second;
        return m_fallback ? m_fallback->read(path) : std::nullopt;
    }

private:
    const Assets* m_fallback = nullptr;
    std::map<std::string, Bytes, std::less<>> m_files;
};

} // namespace rt
