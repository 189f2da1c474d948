/*
 * Puts results into the two output folders and records which paths this run has claimed. Every
 * emit passes its path through claim, then touches the disk only if the content or link target
 * differs. removeStaleOutputs deletes what was not claimed, so it has to run after the last emit
 * has finished.
 */
#include "tools/pack/core/Build.h"

namespace pack {

void Build::emit(const fs::path& path, ByteSpan bytes) {
    writeIfChanged(claim(m_options.pack / path), bytes);
}

void Build::emitLink(const fs::path& path, const fs::path& target) {
    const fs::path link = claim(m_options.pack / path);
    if (fs::is_symlink(link) && fs::read_symlink(link) == target)
        return;
    fs::create_directories(link.parent_path());
    // A link with another target, or a plain file in its place, has to go first: create_symlink
    // fails on an existing path.
    fs::remove(link);
    fs::create_symlink(target, link);
}

void Build::emitHeader(const fs::path& path, const Header& header) {
    writeIfChanged(claim(m_options.headers / path), asBytes(header.text()));
}

fs::path Build::emitReport(const fs::path& name, std::string_view text) {
    const fs::path file = claim(m_options.headers / name);
    writeIfChanged(file, asBytes(text));
    return file;
}

void Build::note(std::string line) {
    const std::scoped_lock lock(m_mutex);
    m_notes.push_back(std::move(line));
}

void Build::removeStaleOutputs() const {
    for (const fs::path& folder : {m_options.pack, m_options.headers}) {
        for (const fs::path& file : listFiles(folder)) {
            // The set compares paths as they are spelled; both sides start with the same option
            // folder, so they match.
            if (!m_outputs.contains(file))
                fs::remove(file);
        }
    }
}

fs::path Build::claim(const fs::path& file) {
    const std::scoped_lock lock(m_mutex);
    if (!m_outputs.insert(file).second)
        fail({file}, "two sources give this file");
    return file;
}

} // namespace pack
