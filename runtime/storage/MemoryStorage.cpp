/*
 * Keeps the folder and its last generation as two maps under one mutex. Writes and removals reach
 * both maps at once, while damage touches only the folder's, which opens the gap that fallBack
 * closes with the plan from planFallback. Failure is only a flag that changes what write and flush
 * report, plus one stored SaveFailure that takeFailure hands out and clears.
 */
#include "runtime/storage/MemoryStorage.h"

#include "runtime/storage/Generations.h"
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
    // The generation takes its copy first, since the next line moves the bytes away.
    m_generation[std::string(path)] = bytes;
    m_files[std::string(path)] = std::move(bytes);
    return !m_failing;
}

bool MemoryStorage::remove(std::string_view path) {
    const std::scoped_lock lock(m_mutex);
    m_generation.erase(std::string(path));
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
    // Only the step from working to failing stores a failure. Calling this twice with true gives
    // takeFailure one answer, and a new one comes after a spell of working.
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

namespace rt {

namespace {

template <typename Files>
FileSet claimed(const Files& files, const FileCheck& check) {
    FileSet set;
    for (const auto& [path, bytes] : files) {
        if (check.claims(path))
            set.emplace(path, bytes);
    }
    return set;
}

} // namespace

void MemoryStorage::damage(std::string_view path, std::optional<Bytes> bytes) {
    const std::scoped_lock lock(m_mutex);
    if (bytes)
        m_files[std::string(path)] = std::move(*bytes);
    else
        m_files.erase(std::string(path));
}

Fallback MemoryStorage::fallBack(const FileCheck& check) {
    // The mutex is not recursive and stays locked while the check's functions run, so they must
    // not call back into this storage.
    const std::scoped_lock lock(m_mutex);
    const FallbackPlan plan = planFallback(claimed(m_files, check), claimed(m_generation, check), check);
    Fallback result{.restored = plan.restorable};
    const auto exists = [this](const std::string& path) { return m_files.contains(path); };
    // The damaged bytes are copied aside before the changes below overwrite them. The copy goes
    // into the folder's map alone, so it has no generation of its own.
    for (const std::string& path : plan.damaged) {
        Fallback::Damaged& file = result.damaged.emplace_back(Fallback::Damaged{.path = path});
        if (const auto found = m_files.find(path); found != m_files.end()) {
            file.keptAs = damagedName(path, exists);
            m_files[file.keptAs] = found->second;
        }
    }
    // One loop serves both directions. After a restore the folder's map gets new bytes and the
    // generation's stays equal; without damage it is the other way round, as when damage() put in
    // bytes that are still sound.
    for (const auto& [path, change] : plan.changes) {
        if (!change) {
            m_generation.erase(path);
            continue;
        }
        m_files[path] = *change;
        m_generation[path] = *change;
    }
    return result;
}

} // namespace rt
