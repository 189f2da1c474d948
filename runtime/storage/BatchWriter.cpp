#include "runtime/storage/BatchWriter.h"

#include "runtime/Log.h"
#include "runtime/storage/RelativePath.h"

#include <set>

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view markerName = ".commit";
constexpr std::string_view markerEnd = "end\n";
// No confined path has a name that starts with a dot, so these never collide with the game's files.
constexpr std::string_view draftPrefix = ".tarn-new-";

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

} // namespace

BatchWriter::BatchWriter(Path folder, std::unique_ptr<FileSystem> disk)
    : m_folder(std::move(folder)), m_marker(m_folder / markerName), m_disk(std::move(disk)) {}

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
    const std::error_code error = writeWithMarker(batch);
    // At once, so that a full disk gets its room back.
    if (error)
        recover();
    return error;
}

std::error_code BatchWriter::writeWithMarker(const Batch& batch) {
    Steps steps;
    for (const auto& [path, change] : batch) {
        steps.push_back({change ? Action::Replace : Action::Remove, path});
        if (!change)
            continue;
        if (const auto error = prepare(m_folder / path, *change))
            return error;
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
    const Path file = m_folder / step.path;
    if (step.action == Action::Remove)
        return m_disk->remove(file);
    const bool renamedAlready = isMissing(draftOf(file));
    return renamedAlready ? std::error_code() : m_disk->rename(draftOf(file), file);
}

std::error_code BatchWriter::syncFolders(const Steps& steps) {
    std::set<Path> folders;
    for (const Step& step : steps) {
        for (Path below = step.path; !below.empty(); below = below.parent_path())
            folders.insert((m_folder / below).parent_path());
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
