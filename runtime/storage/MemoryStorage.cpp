#include "runtime/storage/MemoryStorage.h"

#include "runtime/storage/RelativePath.h"

#include <utility>

namespace rt {

bool MemoryStorage::exists(std::string_view path) const {
    const std::scoped_lock lock(m_mutex);
    return m_files.contains(path);
}

std::optional<Bytes> MemoryStorage::read(std::string_view path) const {
    const std::scoped_lock lock(m_mutex);
    const auto file = m_files.find(path);
    return file == m_files.end() ? std::nullopt : std::optional(file->second);
}

bool MemoryStorage::write(std::string_view path, Bytes bytes) {
    if (!isConfinedPath(path))
        return false;
    const std::scoped_lock lock(m_mutex);
    m_files[std::string(path)] = std::move(bytes);
    return !m_failing;
}

bool MemoryStorage::remove(std::string_view path) {
    const std::scoped_lock lock(m_mutex);
    return m_files.erase(std::string(path)) > 0;
}

bool MemoryStorage::flush() {
    const std::scoped_lock lock(m_mutex);
    return !m_failing;
}

std::optional<SaveFailure> MemoryStorage::takeFailure() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_untoldFailure, std::nullopt);
}

void MemoryStorage::setFailing(bool failing) {
    const std::scoped_lock lock(m_mutex);
    if (failing && !m_failing)
        m_untoldFailure = SaveFailure::of(std::make_error_code(std::errc::no_space_on_device));
    m_failing = failing;
}

std::vector<std::string> MemoryStorage::paths() const {
    const std::scoped_lock lock(m_mutex);
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : m_files)
        paths.push_back(path);
    return paths;
}

} // namespace rt
