/*
 * Builds an animation from its outline and writes headers with the names of its rows, frames,
 * objects and areas. Numbered images come first, then the settings of the rows, then the frames,
 * which share one Layout that is finished after the last of them. For a frame, entriesOf resolves
 * what it inherits and changes, Composer turns the entries into pieces, areas and values, and the
 * layout makes objects of the pieces. Names gather in m_headers along the way, so the headers are
 * emitted last.
 */
#include "tools/pack/screens/AnimationReader.h"

#include "tools/pack/anim/AnimationFile.h"
#include "tools/pack/core/Build.h"
#include "tools/pack/core/Text.h"

namespace pack {
namespace {

// Bounds the steps that entriesOf takes through "like" references and previous keys, counted
// together. Frames that refer to each other in a circle end here.
constexpr int maxLikeDepth = 1000;
// Rows are numbered from 0, so 19 is the last one that a map can have.
constexpr int maxMapRows = 20;

// Tells the entries that belong to a single key from the objects that stay on from key to key.
bool isEvent(const Entry& entry) {
    return !entry.items && !entry.line.words.empty() &&
           (entry.line.words.front() == "area" || entry.line.words.front() == "values");
}

// Two numbers decide alone, even if the names differ. Otherwise the names must match, and a label
// that repeats is never matched by name, as it doesn't stand for one object.
bool namesSame(const Label& a, const Label& b) {
    if (a.number && b.number)
        return a.number == b.number;
    return !a.name.empty() && a.name == b.name && !a.repeats && !b.repeats;
}

// An option must also overrule an argument that was given as a plain word, and a bare 'key' an earlier 'key=0'.
void amend(Entry& entry, const Line& changes, const Templates& templates) {
    Line& line = entry.line;
    // Only a template call has arguments to name. The kind is set aside meanwhile, so that it
    // isn't taken for an argument, and "flat" becomes an option first for the same reason.
    if (const Template* called = entry.items || line.words.empty() ? nullptr : templates.find(line.words.front())) {
        const std::string kind = *line.word();
        if (std::erase(line.words, "flat") > 0)
            line.options.emplace_back("flat", "1");
        called->nameArguments(line);
        line.words.insert(line.words.begin(), kind);
    }
    for (const std::string& flag : changes.words)
        std::erase_if(line.options, [&](const Line::Option& option) { return option.first == flag; });
    line.amend(changes);
}

bool isButton(const std::string& frameName) {
    return frameName.ends_with("Button");
}

} // namespace

void AnimationReader::readInto(Animation& animation) {
    animation.name = m_outline.name;
    animation.map = m_outline.map;
    animation.companions.insert(animation.companions.end(), m_outline.companions.begin(), m_outline.companions.end());
    readNumberedImages(animation);
    for (const auto& [number, row] : m_outline.rows) {
        // The assignment below replaces the whole row, frames included, so a row that already has
        // frames must be refused before it.
        if (!animation.row(number).frames.empty())
            fail(row.where, "row {} of '{}' is already made by its rig", number, animation.name);
        if (animation.map.height > 0 && number >= maxMapRows)
            fail(row.where, "a map has at most {} rows", maxMapRows);
        animation.row(number) = row.settings;
    }
    for (const Outline::RowName& row : m_outline.rowNames)
        addName(row.file, row.name + "::row", row.row, row.where);

    // All rows have their settings by now, and the numbered images have their places, before any
    // frame is laid out.
    Layout layout(animation);
    for (const auto& entry : m_outline.rows) {
        const RowSource& row = entry.second;
        std::vector<Frame>& frames = animation.row(entry.first).frames;
        for (const auto& frame : row.frames) {
            // Fills gaps in the numbering with empty frames: after frame 0, frame 3 first grows
            // the list to three. This relies on ascending numbers, as a smaller one would cut off
            // frames already read.
            frames.resize(frame.first);
            frames.push_back(at(frame.second.heading.line.where, [&] { return readFrame(row, frame.second, layout); }));
        }
    }
    layout.finish();
    emitHeaders();
}

void AnimationReader::readNumberedImages(Animation& animation) const {
    std::vector<Piece> pieces =
        Composer({m_build, m_studio, m_outline.templates, m_outline.name}).compose(m_outline.numberedImages).pieces;
    // Ascending order lets the loop fill the list from its end. A piece without a number sorts to
    // the front and is reported at once.
    std::ranges::stable_sort(pieces, {}, &Piece::number);
    for (const Piece& piece : pieces) {
        if (!piece.number || piece.looks.empty())
            fail(piece.where, "expected a number and one image");
        // Pads up to the wanted number: images 0 and 3 get gaps 1 and 2 between them. The index in
        // the text keeps the gaps distinct from each other.
        while (std::ssize(animation.images()) < *piece.number)
            animation.addImage(Picture{fmt::format("<!-- gap {} -->", animation.images().size())});
        // The image must land exactly on its number. Any other result means that the place was
        // passed already or that the drawing was found under an earlier number.
        if (animation.addImage(piece.looks, piece.where) != *piece.number)
            fail(piece.where, "image {} is already taken, or this drawing has a number already", *piece.number);
    }
}

Frame AnimationReader::readFrame(const RowSource& row, const FrameSource& source, Layout& layout) {
    const int number = *source.heading.label.number;
    Line values = source.heading.line;
    // The rest of the heading's line is composed as a "values" entry below, and "like" isn't a
    // value; inheritedBy reads it from the source instead.
    values.take("like");
    const bool needsArea = values.flag("button") || isButton(source.heading.label.name);
    values.words.insert(values.words.begin(), "values");
    std::vector<Entry> entries = entriesOf(source, 0);
    entries.push_back({{}, values, {}, {}});
    const Composition composition =
        Composer({m_build, m_studio, m_outline.templates, m_outline.name, source.row, number, row.keyTimes})
            .compose(entries);
    if (needsArea && composition.areas.empty())
        throw Problem("a button's frame needs an area, or it can't be hit");

    Frame frame;
    frame.objects = row.settings.keyFrames ? layout.keyed(composition.pieces) : layout.still(composition.pieces);
    for (const auto& [name, area] : composition.areas)
        frame.areas.push_back(area);
    for (const auto& [place, value] : composition.values)
        frame.values[place] = value;
    // Replaces the length in milliseconds, which the loop above may have copied, with the one in
    // the row's units. It must stay after that loop.
    frame.values[place(FrameValue::Length)] = lengthOf(row, number, composition);
    checkFits(frame);
    nameContents(source, composition);
    return frame;
}

int AnimationReader::lengthOf(const RowSource& row, int frame, const Composition& composition) const {
    // A length among the frame's values wins, then the distance to the next key, then the row's
    // frame time. Key times of 0, 200 and 500 give 200, 300 and, for the last key, 0.
    const std::vector<int>& keys = row.keyTimes;
    int time = row.frameTime;
    if (composition.values.contains(place(FrameValue::Length)))
        time = composition.values.at(place(FrameValue::Length));
    else if (!keys.empty())
        time = frame + 1 < std::ssize(keys) ? keys[frame + 1] - keys[frame] : 0;

    // A still frame lasts one unit more than its stored length, a key exactly its length. With a
    // unit of 50 ms, 100 ms is stored as 1 for a still frame and as 2 for a key, and only a key
    // may last 0 ms.
    const int unit = row.settings.timeUnit, freeTicks = row.settings.keyFrames ? 0 : 1;
    if (time % unit != 0 || time / unit < freeTicks)
        throw Problem("a frame of {} ms doesn't go with the row's unit of {} ms", time, unit);
    // The length itself doesn't count as an event, so it is taken off the number of values if
    // present.
    const bool hasEvents = composition.values.size() > composition.values.count(place(FrameValue::Length));
    if (time == 0 && hasEvents)
        throw Problem("a key without length is never entered, so its values would have no effect");
    return time / unit - freeTicks;
}

std::vector<Entry> AnimationReader::entriesOf(const FrameSource& source, int depth) const {
    std::vector<Entry> entries = at(source.heading.line.where, [&] { return inheritedBy(source, depth); });
    // Fixed before the frame's own entries are added, so that these change only inherited ones and
    // never each other.
    const std::size_t inherited = entries.size();
    for (Entry& entry : readEntries(source.heading.items, source.heading.variables))
        change(entries, inherited, std::move(entry));
    // Removed only now, since erasing earlier would shift the inherited entries that change
    // searches. Frames that inherit from this one don't see the removed object either.
    std::erase_if(entries, [](const Entry& entry) { return entry.line.words == std::vector<std::string>{"none"}; });
    return entries;
}

std::vector<Entry> AnimationReader::inheritedBy(const FrameSource& source, int depth) const {
    if (depth > maxLikeDepth)
        throw Problem("this frame is like itself");
    // "like" takes the place of the previous key, and it brings along the other frame's areas and
    // values, which a step from key to key drops. The line is copied because take changes it.
    if (const auto like = Line(source.heading.line).take("like"))
        return entriesOf(findFrame(*like, source), depth + 1);

    const RowSource& row = m_outline.rows.at(source.row);
    const int number = *source.heading.label.number;
    // These frames start empty: those of rows without keys, a row that is one list of objects, and
    // the first key.
    if (!row.settings.keyFrames || source.isImplicit || number == 0)
        return {};
    if (!row.frames.contains(number - 1))
        throw Problem("key {} is missing; keys are numbered from 0 without gaps", number - 1);
    std::vector<Entry> entries = entriesOf(row.frames.at(number - 1), depth + 1);
    std::erase_if(entries, isEvent);
    return entries;
}

// "frame" in the same row, "row.frame", or a row that is one list of objects. Numbers may stand for names.
const Outline::FrameSource& AnimationReader::findFrame(const std::string& reference, const FrameSource& from) const {
    const std::vector<std::string> path = split(reference, '.');
    // Either part may be a name or a number: "walk.2" is frame 2 of the row "walk", and "3.1" is
    // frame 1 of row 3. A single part is looked up in the frame's own row.
    const auto matches = [](const std::string& wanted, const std::string& name, int number) {
        return wanted == name || wanted == std::to_string(number);
    };
    for (const auto& [rowNumber, row] : m_outline.rows) {
        for (const auto& [number, frame] : row.frames) {
            const bool inRow =
                path.size() == 1 ? rowNumber == from.row : matches(path.front(), frame.rowName, rowNumber);
            const bool isWholeRow = frame.isImplicit && frame.rowName == reference;
            if (isWholeRow || (inRow && matches(path.back(), frame.heading.label.name, number)))
                return frame;
        }
    }
    throw Problem("unknown frame '{}'", reference);
}

void AnimationReader::change(std::vector<Entry>& entries, std::size_t inherited, Entry entry) const {
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(inherited);
    const auto old =
        std::find_if(entries.begin(), end, [&](const Entry& e) { return namesSame(e.label, entry.label); });
    const std::string first = entry.line.words.empty() ? "" : entry.line.words.front();
    // An entry with items or a known kind describes a complete object and replaces the old one.
    // Anything else only lists changes to it.
    const bool isWhole = entry.items || Composer::isKind(first, m_outline.templates);
    if (old == end) {
        if (!isWhole && inherited > 0 && (entry.label.number || !entry.label.name.empty()))
            fail(entry.line.where, "there is no such object to change, and '{}' is nothing to draw", first);
        entries.push_back(std::move(entry));
    } else if (isWhole || first == "none") {
        // The new object takes over the old one's position in the list and its number, if it had
        // one, but may bring a new name. The label must be put together before the old entry is
        // overwritten.
        entry.label = {old->label.number ? old->label.number : entry.label.number,
                       entry.label.name.empty() ? old->label.name : entry.label.name, old->label.repeats};
        *old = std::move(entry);
    } else {
        amend(*old, entry.line, m_outline.templates);
    }
}

void AnimationReader::nameContents(const FrameSource& source, const Composition& composition) {
    const Label& frame = source.heading.label;
    // Without a row name there is nothing to put in front, and a repeated frame has no single
    // number to name.
    if (source.rowName.empty() || frame.repeats)
        return;
    const auto add = [&](const std::string& name, int number, const Location& where) {
        addName(source.file, source.rowName + "::" + name, number, where);
    };
    const auto within = [&](const std::string& name) {
        return frame.name.empty() ? name : camelCase(frame.name + "_" + name);
    };
    const Location& where = source.heading.line.where;
    if (source.isImplicit || !frame.name.empty())
        add(source.isImplicit ? "frame" : frame.name, *frame.number, where);
    for (const Piece& piece : composition.pieces)
        if (piece.number && !piece.name.empty())
            add(within(piece.name), *piece.number, piece.where);
    // The index counts unnamed areas too, so it matches the position in the frame's areas, which
    // readFrame fills in the same order.
    for (int area = 0; area < std::ssize(composition.areas); ++area)
        if (!composition.areas[area].first.empty())
            add(within(composition.areas[area].first), area, where);
}

void AnimationReader::addName(const fs::path& file, const std::string& name, int number, const Location& where) {
    // An object that stays through many frames reports the same name and number each time, and
    // only the first is written. The same name with another number is a new pair and is passed on
    // to the header.
    if (m_names.emplace(name, number).second)
        m_headers[file].addNumber(fmt::format("art::{}::{}", camelCase(m_outline.name), name), number, where);
}

// Files that come from another animation's folder have their names there.
void AnimationReader::emitHeaders() {
    const fs::path common = fs::path("art") / (m_outline.name + ".h");
    Header names;
    names.addText(fmt::format("art::{}::name", camelCase(m_outline.name)), m_outline.name, {m_outline.files.front()});
    m_build.emitHeader(common, names);
    for (const fs::path& file : m_outline.files) {
        // Creates an empty header for a file that has given no names, so that each file still gets
        // one with the include.
        Header& header = m_headers[file];
        header.include(("content" / common).string());
        m_build.emitHeader("art" / file.lexically_relative(m_build.source("anim")).replace_extension(".h"), header);
    }
}

} // namespace pack
