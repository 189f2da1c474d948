/*
 * Declares the reader that carries an outline through to a finished animation and its headers. One
 * call of readInto does the whole work; the private methods split it into resolving a frame's
 * entries, composing the frame, and naming its contents.
 */
#pragma once

#include "tools/pack/core/Header.h"
#include "tools/pack/screens/Composer.h"
#include "tools/pack/screens/Layout.h"
#include "tools/pack/screens/Outline.h"

namespace pack {

// Fills an outline's rows and frames into an animation, and writes their names for the code.
class AnimationReader {
public:
    // Build, studio and outline are kept by reference and must outlive the reader.
    AnimationReader(Build& build, const Studio& studio, const Outline& outline)
        : m_build(build), m_studio(studio), m_outline(outline) {}

    // The animation may have other rows already.
    void readInto(Animation& animation);

private:
    using RowSource = Outline::RowSource;
    using FrameSource = Outline::FrameSource;

    void readNumberedImages(Animation& animation) const;
    Frame readFrame(const RowSource& row, const FrameSource& source, Layout& layout);
    int lengthOf(const RowSource& row, int frame, const Composition& composition) const;

    std::vector<Entry> entriesOf(const FrameSource& source, int depth) const;
    std::vector<Entry> inheritedBy(const FrameSource& source, int depth) const;
    const FrameSource& findFrame(const std::string& reference, const FrameSource& from) const;
    // The first `inherited` entries are open to change; those behind them are the frame's own.
    void change(std::vector<Entry>& entries, std::size_t inherited, Entry entry) const;

    void nameContents(const FrameSource& source, const Composition& composition);
    void addName(const fs::path& file, const std::string& name, int number, const Location& where);
    void emitHeaders();

    Build& m_build;
    const Studio& m_studio;
    const Outline& m_outline;
    // Keyed by the source file, as each gets a header of its own.
    std::map<fs::path, Header> m_headers;
    std::set<std::pair<std::string, int>> m_names;
};

} // namespace pack
