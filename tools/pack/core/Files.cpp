/*
 * Reads whole files, replaces them in one step and lists folders in a stable order. readBytes and
 * readText build on tryReadBytes and turn its missing result into an error. writeIfChanged
 * compares through tryReadBytes before it hands over to writeAtomically.
 */
#include "tools/pack/core/Files.h"

#include "tools/pack/core/Error.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

namespace pack {

std::optional<Bytes> tryReadBytes(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error)
        return std::nullopt;
    Bytes bytes(size);
    std::ifstream input(file, std::ios::binary);
    // A file that has shrunk since its size was taken ends the read early and counts as
    // unreadable.
    if (!input.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

Bytes readBytes(const fs::path& file) {
    std::optional<Bytes> bytes = tryReadBytes(file);
    if (!bytes)
        fail({file}, "cannot read this file");
    return std::move(*bytes);
}

std::string readText(const fs::path& file) {
    const Bytes bytes = readBytes(file);
    return {bytes.begin(), bytes.end()};
}

void writeAtomically(const fs::path& file, ByteSpan bytes) {
    static std::atomic<int> serial = 0;
    // The process id and the serial keep drafts of different processes and threads apart. The
    // draft lies beside its target because a rename cannot cross file systems.
    const fs::path draft = fmt::format("{}.{}-{}.tmp", file.string(), getpid(), serial++);
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    std::ofstream output(draft, std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so that a full disk shows in the test below, before the rename
    // replaces the old file.
    output.close();
    if (!output) {
        fs::remove(draft);
        fail({file}, "cannot write this file");
    }
    fs::rename(draft, file);
}

void writeIfChanged(const fs::path& file, ByteSpan bytes) {
    const std::optional<Bytes> old = tryReadBytes(file);
    if (!old || !std::ranges::equal(*old, bytes))
        writeAtomically(file, bytes);
}

std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Just the last part of the path counts: a file in a folder with a leading dot is still
        // listed.
        const bool hidden = entry.path().filename().native().starts_with('.');
        if (!entry.is_directory() && !hidden && (extension.empty() || entry.path().extension() == extension))
            files.push_back(entry.path());
    }
    // Directory iterators promise no order; sorting makes runs repeatable.
    std::ranges::sort(files);
    return files;
}

} // namespace pack
