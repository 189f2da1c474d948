#include "runtime/storage/DiskStorage.h"

#include "runtime/Log.h"
#include "runtime/storage/FolderChecks.h"
#include "runtime/storage/RelativePath.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace rt {

namespace fs = std::filesystem;

namespace {

// Moves the newer changes over the older ones.
void mergeInto(Batch& older, Batch& newer) {
    newer.merge(older);
    older = std::exchange(newer, {});
}

DiskStorage::Opened cannotWrite(const fs::path& folder, std::error_code error) {
    return {.refusal =
                StartRefusal(StartRefusal::Reason::UnwritableFolder, folder,
                             fmt::format("cannot write to the data folder {}: {}", folder.string(), error.message()))};
}

} // namespace

fs::path DiskStorage::defaultFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "tarn";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/tarn";
}

DiskStorage::Opened DiskStorage::open(const fs::path& folder, std::unique_ptr<FileSystem> disk) {
    std::error_code error = disk->createFolders(folder);
    const fs::path root = error ? fs::path() : fs::canonical(folder, error);
    if (error)
        return cannotWrite(folder, error);

    if (auto refusal = clearLockName(root, *disk))
        return {.refusal = std::move(refusal)};
    // The system drops the lock with the process, so a crash never leaves a stale one.
    FileDescriptor lock(
        ::open((root / BatchWriter::lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!lock || access(root.c_str(), W_OK) != 0)
        return cannotWrite(folder, lastSystemError());
    if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return cannotWrite(folder, lastSystemError());
        return {.refusal = StartRefusal(StartRefusal::Reason::AnotherCopy, folder,
                                        fmt::format("another copy of the game is already using {}", folder.string()))};
    }

    // Before anything is changed: a part that cannot be read would look like a new game.
    if (auto refusal = findUnreadable(root, *disk))
        return {.refusal = std::move(refusal)};
    if (auto refusal = clearOwnNames(root, *disk))
        return {.refusal = std::move(refusal)};

    BatchWriter writer(root, std::move(disk));
    if (const auto notRecovered = writer.recover())
        return cannotWrite(folder, notRecovered);
    auto storage = std::make_unique<DiskStorage>(std::move(writer), std::move(lock));
    if (std::error_code absent; fs::remove(unsavedNote(root), absent)) {
        log::error("The game ended last time before its latest progress reached the disk in {}", root.string());
        storage->m_untoldFailure = SaveFailure{.problem = SaveProblem::LostAtEnd, .detail = "the disk did not answer"};
    }
    return {.storage = std::move(storage)};
}

fs::path DiskStorage::unsavedNote(const fs::path& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    const fs::path base =
        runtime && fs::path(runtime).is_absolute() ? fs::path(runtime) : fs::temp_directory_path(ignored);
    return base / fmt::format("tarn-unsaved-{:016x}", std::hash<std::string>()(folder.string()));
}

DiskStorage::DiskStorage(BatchWriter writer, FileDescriptor lock)
    : m_writer(std::move(writer)), m_lock(std::move(lock)), m_thread([this] { writeBatches(); }) {}

DiskStorage::~DiskStorage() {
    std::unique_lock lock(m_mutex);
    mergeInto(m_waiting, m_staged);
    requestWrite();
    if (!awaitAnswer(lock, m_requested)) {
        log::error("Ending without the latest progress");
        std::_Exit(EXIT_FAILURE);
    }
    if (const auto error = m_writer.checkpoint())
        log::error("Cannot sync the saves in {}: {}", m_writer.folder().string(), error.message());
    m_stopping = true;
    m_changed.notify_all();
    lock.unlock();
    m_thread.join();
}

void DiskStorage::setPatience(Patience patience) {
    const std::scoped_lock lock(m_mutex);
    m_patience = patience;
}

std::string DiskStorage::writablePath() const {
    return m_writer.folder() / "";
}

bool DiskStorage::createFolder(std::string_view path) {
    if (path.ends_with('/'))
        path.remove_suffix(1);
    return isConfinedPath(path) && !FileSystem().createFolders(m_writer.folder() / path);
}

bool DiskStorage::exists(std::string_view path) const {
    const std::scoped_lock lock(m_mutex);
    if (const Change* change = findChange(path))
        return change->has_value();
    return isConfinedPath(path) && isFile(m_writer.folder() / path);
}

std::optional<Bytes> DiskStorage::read(std::string_view path) const {
    const std::scoped_lock lock(m_mutex);
    if (const Change* change = findChange(path))
        return *change;
    if (!isConfinedPath(path) || !isFile(m_writer.folder() / path))
        return std::nullopt;
    std::optional<Bytes> bytes = readFile(m_writer.folder() / path);
    if (!bytes)
        m_unreadFiles.emplace(path);
    else if (differsFromItsCopy(path, *bytes))
        // Changed from outside since the last batch wrote both: remembered, a folder written again whole would spread
        // it over the copy that the title's check puts back.
        m_known.erase(std::string(path));
    else
        m_known[std::string(path)] = bytes;
    return bytes;
}

bool DiskStorage::differsFromItsCopy(std::string_view path, const Bytes& bytes) const {
    const fs::path copy = m_writer.folder() / BatchWriter::generationFolder / path;
    return isFile(copy) && readFile(copy) != bytes;
}

bool DiskStorage::write(std::string_view path, Bytes bytes) {
    if (!isConfinedPath(path))
        return false;
    const std::scoped_lock lock(m_mutex);
    m_staged[std::string(path)] = std::move(bytes);
    return !m_failing;
}

bool DiskStorage::remove(std::string_view path) {
    if (!exists(path))
        return false;
    const std::scoped_lock lock(m_mutex);
    m_staged[std::string(path)] = std::nullopt;
    return true;
}

void DiskStorage::commit() {
    const std::scoped_lock lock(m_mutex);
    mergeInto(m_waiting, m_staged);
    // A batch that failed is tried again with the next, a few seconds later.
    if (!m_waiting.empty())
        requestWrite();
}

bool DiskStorage::flush() {
    std::unique_lock lock(m_mutex);
    mergeInto(m_waiting, m_staged);
    requestWrite();
    return awaitAnswer(lock, m_requested) && !m_failing;
}

bool DiskStorage::settle() {
    std::unique_lock lock(m_mutex);
    mergeInto(m_waiting, m_staged);
    requestWrite();
    // Held from here on, so the writer thread stays idle while the journal goes.
    if (!awaitAnswer(lock, m_requested) || m_failing)
        return false;
    if (const auto error = m_writer.checkpoint()) {
        log::error("Cannot sync the saves in {}: {}", m_writer.folder().string(), error.message());
        return false;
    }
    return true;
}

std::optional<SaveFailure> DiskStorage::takeFailure() {
    const std::scoped_lock lock(m_mutex);
    if (m_writeStarted && !m_slowTold && std::chrono::steady_clock::now() >= *m_writeStarted + m_patience.slow) {
        m_slowTold = true;
        log::error("Saving to {} is taking long: the disk does not answer", m_writer.folder().string());
        return SaveFailure{.problem = SaveProblem::NoAnswer, .detail = "the disk does not answer"};
    }
    return std::exchange(m_untoldFailure, std::nullopt);
}

Fallback DiskStorage::fallBack(const FileCheck& check) {
    std::unique_lock lock(m_mutex);
    mergeInto(m_waiting, m_staged);
    requestWrite();
    // Held from here on, so the writer thread stays idle while the files change under it.
    m_changed.wait(lock, [this, request = m_requested] { return m_answered >= request; });
    Fallback result = m_writer.fallBack(check);
    // The files it claims may have changed under what the game read; what it does not claim, such as the settings
    // after a check of the saves, stays known, so that a folder written again whole still gets it.
    std::erase_if(m_known, [&check](const auto& file) { return !check.claims || check.claims(file.first); });
    if (result.restored) {
        for (const Fallback::Damaged& file : result.damaged)
            m_unreadFiles.erase(file.path);
    }
    return result;
}

const Change* DiskStorage::findChange(std::string_view path) const {
    for (const Batch* batch : {&m_staged, &m_waiting, &m_writing}) {
        if (const auto entry = batch->find(path); entry != batch->end())
            return &entry->second;
    }
    return nullptr;
}

bool DiskStorage::touchesUnreadFile(const Batch& batch) const {
    return std::ranges::any_of(m_unreadFiles, [&](const std::string& path) { return batch.contains(path); });
}

void DiskStorage::requestWrite() {
    ++m_requested;
    m_changed.notify_all();
}

// False when the batch being written is overdue: whoever waits can then go on, or end the game.
bool DiskStorage::awaitAnswer(std::unique_lock<std::mutex>& lock, std::uint64_t request) {
    while (m_answered < request) {
        if (isOverdue()) {
            leaveNote();
            return false;
        }
        if (m_writeStarted)
            m_changed.wait_until(lock, *m_writeStarted + m_patience.ending);
        else
            m_changed.wait(lock);
    }
    return true;
}

bool DiskStorage::isOverdue() const {
    return m_writeStarted && std::chrono::steady_clock::now() >= *m_writeStarted + m_patience.ending;
}

// Removed again once the batch is answered; the next start finds it when the process ended first.
void DiskStorage::leaveNote() {
    if (std::exchange(m_noteLeft, true))
        return;
    log::error("The disk of {} does not answer; the latest progress may be lost", m_writer.folder().string());
    // The temporary folder is shared, so a note is only ever made anew, and never through a link put there.
    const fs::path note = unsavedNote(m_writer.folder());
    const std::string text = m_writer.folder().string() + '\n';
    const FileDescriptor file(
        ::open(note.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    // A note that is there already says the same.
    const bool failed = file ? ::write(file.get(), text.data(), text.size()) < 0 : errno != EEXIST;
    if (failed)
        log::error("Cannot leave word of the unsaved progress in {}: {}", note.string(), lastSystemError().message());
}

void DiskStorage::lockAgainIfGone() {
    struct stat held = {};
    if (!m_lock || (fstat(m_lock.get(), &held) == 0 && held.st_nlink > 0))
        return;
    const fs::path name = m_writer.folder() / BatchWriter::lockName;
    FileDescriptor lock(::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!lock || flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        log::error("Cannot lock {} again: {}", name.string(), lastSystemError().message());
        return;
    }
    log::warning("{} went away while the game ran; it is locked again", name.string());
    m_lock = std::move(lock);
}

void DiskStorage::writeBatches() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || m_answered < m_requested; });
        if (m_stopping)
            return;
        const std::uint64_t request = m_requested;
        m_writing.swap(m_waiting);
        if (touchesUnreadFile(m_writing)) {
            noteResult(std::make_error_code(std::errc::io_error), {});
        } else if (!m_writing.empty()) {
            const FileSet known = m_known;
            m_writeStarted = std::chrono::steady_clock::now();
            m_changed.notify_all();
            // Only this thread changes m_writing, so it can read it without the lock.
            lock.unlock();
            const Batch batch = batchFor(known);
            const std::error_code error = m_writer.write(batch);
            if (!error)
                lockAgainIfGone();
            lock.lock();
            noteResult(error, batch);
        }
        m_answered = request;
        m_changed.notify_all();
    }
}

// Leaves out what the files hold already. A folder whose files were deleted or replaced gets every file again, so
// that it holds the whole state and not only what changed since.
Batch DiskStorage::batchFor(const FileSet& known) const {
    Batch batch = m_writing;
    if (!m_writer.holds(known)) {
        log::warning("Files in {} were removed or replaced while the game ran; writing every file again",
                     m_writer.folder().string());
        for (const auto& [path, bytes] : known)
            batch.try_emplace(path, bytes);
        return batch;
    }
    std::erase_if(batch, [&](const auto& change) {
        const auto file = known.find(change.first);
        return change.second && file != known.end() && file->second == change.second;
    });
    return batch;
}

void DiskStorage::noteResult(std::error_code error, const Batch& written) {
    // What was committed meanwhile is newer, and merge() keeps it.
    if (error)
        m_waiting.merge(m_writing);
    for (const auto& [path, change] : error ? Batch() : written) {
        if (change)
            m_known[path] = change;
        else
            m_known.erase(path);
    }
    m_writing.clear();
    m_writeStarted.reset();
    m_slowTold = false;
    if (std::exchange(m_noteLeft, false)) {
        std::error_code ignored;
        fs::remove(unsavedNote(m_writer.folder()), ignored);
    }

    const bool wasFailing = std::exchange(m_failing, static_cast<bool>(error));
    if (m_failing && !wasFailing) {
        m_untoldFailure = SaveFailure::of(error);
        log::error("Cannot save to {}: {}", m_writer.folder().string(), error.message());
    } else if (wasFailing && !m_failing) {
        log::info("Saving works again");
    }
}

} // namespace rt
