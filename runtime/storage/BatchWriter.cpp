#include "runtime/storage/BatchWriter.h"

#include "runtime/Log.h"
#include "runtime/storage/Generations.h"
#include "runtime/storage/RelativePath.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <set>

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view markerEnd = "end\n";
// No confined path has a name that starts with a dot, so these never collide with the game's files.
constexpr std::string_view draftPrefix = ".tarn-new-";
// Each record of the journal starts so, with its length and checksum; a marker's first line starts otherwise.
constexpr std::string_view recordTag = "R ";
// The journal is emptied into synced files once it has grown so large; a player's saves hold a few dozen kilobytes.
constexpr std::size_t journalLimit = 64 * 1024;

fs::path draftOf(const fs::path& file) {
    return file.parent_path() / (std::string(draftPrefix) + file.filename().string());
}

bool isMissing(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::not_found;
}

bool isFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// The files below the root that the check claims. Names that start with a dot are the storage's own.
FileSet claimedFiles(const fs::path& root, const FileCheck& check) {
    FileSet files;
    std::error_code error;
    fs::recursive_directory_iterator entry(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::end(entry); entry.increment(error)) {
        const bool isOwn = entry->path().filename().native().starts_with('.');
        const std::string path = entry->path().lexically_relative(root).generic_string();
        if (isOwn || check.claims(path)) {
            if (isFolder(entry->path()))
                entry.disable_recursion_pending();
            if (!isOwn)
                files[path] = readFile(entry->path());
        }
    }
    return files;
}

// FNV-1a: enough to tell a record that a power cut cut short.
std::uint64_t checksum(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : text)
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 0x100000001b3;
    return hash;
}

// "+PATH SIZE\n" and the bytes for a file, "-PATH\n" for a removal.
std::string recordOf(const Batch& batch) {
    std::string body;
    for (const auto& [path, change] : batch) {
        if (!change) {
            body += fmt::format("-{}\n", path);
            continue;
        }
        body += fmt::format("+{} {}\n", path, change->size());
        body += textOf(*change);
    }
    return fmt::format("{}{} {:016x}\n{}", recordTag, body.size(), checksum(body), body);
}

std::optional<Batch> parseRecord(std::string_view body) {
    Batch batch;
    while (!body.empty()) {
        const std::size_t lineEnd = body.find('\n');
        if (lineEnd == body.npos)
            return std::nullopt;
        const char action = body.front();
        std::string_view line = body.substr(1, lineEnd - 1);
        body.remove_prefix(lineEnd + 1);
        std::size_t size = 0;
        if (action == '+') {
            const std::size_t space = line.rfind(' ');
            if (space == line.npos)
                return std::nullopt;
            const std::string_view sizeText = line.substr(space + 1);
            const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
            if (error != std::errc() || end != sizeText.data() + sizeText.size() || size > body.size())
                return std::nullopt;
            line = line.substr(0, space);
        } else if (action != '-') {
            return std::nullopt;
        }
        if (!isConfinedPath(line))
            return std::nullopt;
        batch[std::string(line)] = action == '-' ? Change() : Change(Bytes(body.begin(), body.begin() + size));
        body.remove_prefix(size);
    }
    return batch;
}

// The journal's records merged, newest last. A record that a power cut left half written ends it.
Batch parseJournal(std::string_view text, const fs::path& journal) {
    Batch changes;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        std::size_t length = 0;
        std::uint64_t sum = 0;
        const bool hasHead =
            text.starts_with(recordTag) && lineEnd != text.npos &&
            std::sscanf(std::string(text.substr(0, lineEnd)).c_str(), "R %zu %" SCNx64, &length, &sum) == 2 &&
            length <= text.size() - lineEnd - 1;
        const std::string_view body = hasHead ? text.substr(lineEnd + 1, length) : std::string_view();
        std::optional<Batch> record = hasHead && checksum(body) == sum ? parseRecord(body) : std::nullopt;
        if (!record) {
            log::info("Ignoring the end of the journal {}, which a crash cut short", journal.string());
            break;
        }
        record->merge(changes);
        changes = std::move(*record);
        text.remove_prefix(lineEnd + 1 + length);
    }
    return changes;
}

} // namespace

BatchWriter::BatchWriter(Path folder, std::unique_ptr<FileSystem> disk)
    : m_folder(std::move(folder)), m_marker(m_folder / markerName), m_generation(m_folder / generationFolder),
      m_disk(std::move(disk)) {}

std::error_code BatchWriter::recover() {
    std::error_code error = replayMarker();
    if (!error)
        error = removeLeftovers();
    m_needsRecovery = static_cast<bool>(error);
    return error;
}

std::error_code BatchWriter::write(const Batch& batch) {
    // An earlier marker would claim this batch's half-written files as its own.
    if (m_needsRecovery) {
        if (const auto error = recover())
            return error;
    }
    if (batch.empty())
        return {};
    if (const auto error = stageDrafts(batch)) {
        // At once, so that a full disk gets its room back.
        removeLeftovers();
        return error;
    }
    std::error_code error = journal(batch);
    if (!error)
        error = placeDrafts(batch);
    if (error) {
        // The journal may end in half a record now, which no later record may follow.
        recover();
        return error;
    }
    return m_journalSize >= journalLimit ? syncJournal() : std::error_code();
}

bool BatchWriter::holds(const FileSet& files) const {
    return std::ranges::all_of(files, [this](const auto& file) {
        const auto& [path, bytes] = file;
        return readFile(m_folder / path) == bytes &&
               (!m_copied.contains(path) || readFile(m_generation / path) == bytes);
    });
}

// Both drafts of each file, unsynced: the journal holds the bytes until a checkpoint.
std::error_code BatchWriter::stageDrafts(const Batch& batch) {
    for (const auto& [path, change] : batch) {
        if (!change)
            continue;
        for (const Path& file : {m_folder / path, m_generation / path}) {
            // Found out now, since a rename that can never succeed would leave the batch half done for good.
            if (isFolder(file))
                return std::make_error_code(std::errc::is_a_directory);
            if (const auto error = m_disk->createFolders(file.parent_path()))
                return error;
            if (const auto error = m_disk->write(draftOf(file), *change))
                return error;
        }
    }
    return {};
}

std::error_code BatchWriter::journal(const Batch& batch) {
    const std::string record = recordOf(batch);
    const bool isNew = m_journalSize == 0;
    if (const auto error = m_disk->append(m_marker, bytesOf(record)))
        return error;
    if (const auto error = m_disk->sync(m_marker))
        return error;
    // A new journal's name must be on the disk before any file that it covers changes.
    if (isNew) {
        if (const auto error = m_disk->sync(m_folder))
            return error;
    }
    m_journalSize += record.size();
    for (const auto& [path, change] : batch)
        m_journaled[path] = change;
    return {};
}

std::error_code BatchWriter::placeDrafts(const Batch& batch) {
    for (const auto& [path, change] : batch) {
        for (const Path& file : {m_folder / path, m_generation / path}) {
            if (const auto error = change ? m_disk->rename(draftOf(file), file) : m_disk->remove(file))
                return error;
        }
        if (change)
            m_copied.insert(path);
        else
            m_copied.erase(path);
    }
    return {};
}

// The files that the journal covers reach the disk, and then the journal goes. Its removal needs no sync of its own:
// a journal that comes back writes what the files hold already.
std::error_code BatchWriter::checkpoint() {
    // Until a replay has worked, the files do not hold what the journal does.
    return m_needsRecovery ? recover() : syncJournal();
}

std::error_code BatchWriter::syncJournal() {
    if (m_journalSize == 0)
        return {};
    Steps steps;
    for (const auto& [path, change] : m_journaled) {
        steps.push_back({change ? Action::Replace : Action::Remove, path});
        if (!change)
            continue;
        for (const Path& file : {m_folder / path, m_generation / path}) {
            if (const auto error = m_disk->sync(file))
                return error;
        }
    }
    if (const auto error = syncFolders(steps))
        return error;
    if (const auto error = m_disk->remove(m_marker))
        return error;
    m_journaled.clear();
    m_journalSize = 0;
    return {};
}

std::error_code BatchWriter::replayJournal(std::string_view text) {
    const Batch changes = parseJournal(text, m_marker);
    m_journalSize = std::max<std::size_t>(text.size(), 1);
    std::error_code error = stageDrafts(changes);
    if (!error)
        error = placeDrafts(changes);
    for (const auto& [path, change] : changes)
        m_journaled[path] = change;
    return error ? error : syncJournal();
}

std::error_code BatchWriter::writeWithMarker(const Batch& batch, Copies copies) {
    Steps steps;
    for (const auto& [path, change] : batch) {
        steps.push_back({change ? Action::Replace : Action::Remove, path});
        if (!change)
            continue;
        if (const auto error = prepare(m_folder / path, *change))
            return error;
        if (copies == Copies::Write) {
            if (const auto error = prepare(m_generation / path, *change))
                return error;
        }
    }
    if (const auto error = syncFolders(steps))
        return error;
    if (const auto error = placeMarker(steps))
        return error;
    return apply(steps);
}

std::error_code BatchWriter::prepare(const Path& file, ByteView bytes) {
    // Found out now, since a rename that can never succeed would leave the batch half done for good.
    if (isFolder(file))
        return std::make_error_code(std::errc::is_a_directory);
    if (const auto error = m_disk->createFolders(file.parent_path()))
        return error;
    if (const auto error = m_disk->write(draftOf(file), bytes))
        return error;
    return m_disk->sync(draftOf(file));
}

std::error_code BatchWriter::placeMarker(const Steps& steps) {
    if (const auto error = prepare(m_marker, bytesOf(markerText(steps))))
        return error;
    return m_disk->rename(draftOf(m_marker), m_marker);
}

std::error_code BatchWriter::replayMarker() {
    if (isMissing(m_marker))
        return m_disk->sync(m_folder);
    const std::optional<Bytes> marker = readFile(m_marker);
    if (!marker)
        return std::make_error_code(std::errc::io_error);
    // A kill can leave a journal empty or cut in its first line; a marker's lines start with an action.
    if (marker->empty() || textOf(*marker).front() == recordTag.front())
        return replayJournal(textOf(*marker));
    const std::optional<Steps> steps = parseMarker(textOf(*marker));
    if (!steps)
        log::warning("Ignoring the incomplete commit marker {}", m_marker.string());
    return apply(steps.value_or(Steps()));
}

// Each sync keeps a power cut from letting the disk take the steps in another order.
std::error_code BatchWriter::apply(const Steps& steps) {
    if (const auto error = m_disk->sync(m_folder))
        return error;
    for (const Step& step : steps) {
        if (const auto error = perform(step))
            return error;
    }
    if (const auto error = syncFolders(steps))
        return error;
    if (const auto error = m_disk->remove(m_marker))
        return error;
    return m_disk->sync(m_folder);
}

std::error_code BatchWriter::perform(const Step& step) {
    if (const auto error = perform(step, m_folder))
        return error;
    return perform(step, m_generation);
}

std::error_code BatchWriter::perform(const Step& step, const Path& root) {
    const Path file = root / step.path;
    if (step.action == Action::Remove)
        return m_disk->remove(file);
    const bool renamedAlready = isMissing(draftOf(file));
    return renamedAlready ? std::error_code() : m_disk->rename(draftOf(file), file);
}

std::error_code BatchWriter::syncFolders(const Steps& steps) {
    if (const auto error = syncFolders(steps, m_folder))
        return error;
    return syncFolders(steps, m_generation);
}

std::error_code BatchWriter::syncFolders(const Steps& steps, const Path& root) {
    std::set<Path> folders;
    for (const Step& step : steps) {
        for (Path below = step.path; !below.empty(); below = below.parent_path())
            folders.insert((root / below).parent_path());
    }
    for (const Path& folder : folders) {
        if (isMissing(folder))
            continue;
        if (const auto error = m_disk->sync(folder))
            return error;
    }
    return {};
}

std::error_code BatchWriter::removeLeftovers() {
    std::error_code error;
    fs::recursive_directory_iterator entry(m_folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::end(entry); entry.increment(error)) {
        if (!entry->path().filename().native().starts_with(draftPrefix))
            continue;
        if (const auto notRemoved = m_disk->remove(entry->path()))
            return notRemoved;
    }
    return error;
}

Fallback BatchWriter::fallBack(const FileCheck& check) {
    // The marker of a put-back takes the journal's place.
    if (const auto error = syncJournal())
        log::error("Cannot sync the journal in {}: {}", m_folder.string(), error.message());
    const FileSet generation = claimedFiles(m_generation, check);
    const FallbackPlan plan = planFallback(claimedFiles(m_folder, check), generation, check);
    Fallback result{.restored = plan.restorable};
    if (plan.damaged.empty()) {
        refreshGeneration(plan.changes);
        return result;
    }
    if (plan.restorable)
        result.age = generationAge(generation);
    keepDamaged(result, plan.damaged, plan.restorable);
    if (plan.restorable) {
        if (const auto error = writeWithMarker(plan.changes, Copies::Leave)) {
            log::error("Cannot put back the last generation in {}: {}", m_folder.string(), error.message());
            result.restored = false;
            recover();
        }
    }
    for (const Fallback::Damaged& file : result.damaged)
        log::warning("{} is damaged; {}{}", file.path,
                     result.restored ? "the last generation was put back" : "no generation is sound",
                     file.keptAs.empty() ? "" : fmt::format(", and it is kept as {}", file.keptAs));
    return result;
}

// A folder from before the generations were kept, or one whose files were put there by hand, gets its copies now;
// a set that was cleared loses them.
void BatchWriter::refreshGeneration(const Batch& changes) {
    for (const auto& [path, change] : changes) {
        if (const auto error = change ? placeCopy(m_generation / path, *change) : m_disk->remove(m_generation / path))
            log::error("Cannot keep a copy of {}: {}", path, error.message());
    }
}

std::error_code BatchWriter::placeCopy(const Path& file, ByteView bytes) {
    if (const auto error = prepare(file, bytes))
        return error;
    if (const auto error = m_disk->rename(draftOf(file), file))
        return error;
    return m_disk->sync(file.parent_path());
}

// Moves each damaged file aside when the generation takes its place, and copies it aside when it stays.
void BatchWriter::keepDamaged(Fallback& result, const std::vector<std::string>& damaged, bool restoring) {
    const auto exists = [this](const std::string& path) { return !isMissing(m_folder / path); };
    for (const std::string& path : damaged) {
        Fallback::Damaged& file = result.damaged.emplace_back(Fallback::Damaged{.path = path});
        if (!exists(path))
            continue;
        if (restoring) {
            const std::string keptAs = damagedName(path, exists);
            if (!m_disk->rename(m_folder / path, m_folder / keptAs))
                file.keptAs = keptAs;
        } else if (const std::optional<Bytes> bytes = readFile(m_folder / path)) {
            // A file that stays damaged is found again at each start, and one copy of it is enough.
            const auto holdsAnother = [&](const std::string& name) {
                return exists(name) && readFile(m_folder / name) != bytes;
            };
            const std::string keptAs = damagedName(path, holdsAnother);
            if (exists(keptAs) || !placeCopy(m_folder / keptAs, *bytes))
                file.keptAs = keptAs;
        }
    }
    m_disk->sync(m_folder);
}

std::chrono::seconds BatchWriter::generationAge(const FileSet& files) const {
    auto newest = fs::file_time_type::min();
    for (const auto& [path, change] : files) {
        std::error_code ignored;
        newest = std::max(newest, fs::last_write_time(m_generation / path, ignored));
    }
    const auto age = std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() - newest);
    return std::max(age, std::chrono::seconds(0));
}

std::string BatchWriter::markerText(const Steps& steps) {
    std::string text;
    for (const Step& step : steps)
        text += fmt::format("{}{}\n", static_cast<char>(step.action), step.path);
    return text.append(markerEnd);
}

std::optional<BatchWriter::Steps> BatchWriter::parseMarker(std::string_view text) {
    Steps steps;
    while (text != markerEnd) {
        const std::size_t lineEnd = text.find('\n');
        if (lineEnd == 0 || lineEnd == text.npos)
            return std::nullopt;
        Step step{static_cast<Action>(text.front()), std::string(text.substr(1, lineEnd - 1))};
        if ((step.action != Action::Replace && step.action != Action::Remove) || !isConfinedPath(step.path))
            return std::nullopt;
        steps.push_back(std::move(step));
        text.remove_prefix(lineEnd + 1);
    }
    return steps;
}

} // namespace rt
