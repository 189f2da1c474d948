/*
 * Checks an animation against the limits of the .gap format and writes it together with its
 * sheets. Packing comes first, because an image object is stored as a sheet and an index that only
 * packing can tell. The writer then fills two buffers side by side, one for rows and one for
 * parameter records, and collects the names of animations and particle files as it meets them. The
 * header lists those names, so it is made after the rows although it stands before them. Names of
 * other animations and of particle files end up as requirements in the catalog.
 */
#include "tools/pack/anim/AnimationFile.h"

#include "tools/pack/anim/ByteWriter.h"
#include "tools/pack/anim/Problem.h"
#include "tools/pack/anim/Sheets.h"
#include "tools/pack/core/Build.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pack {
namespace {

constexpr int version = 79;
constexpr int maxRows = 255;
constexpr int maxPerFrame = 255;
constexpr int maxSheets = 20;
constexpr int maxSources = 30;
constexpr int maxEmitters = 10;
constexpr int maxLinksPerRow = 50;
constexpr int framesPerNestedRow = 100;
constexpr int largestFontSize = 1000;
// A kind that the engine keeps and doesn't draw.
constexpr int markerKind = 219;

// A name's number is its position, which stays valid because names are only appended: in {a, b}, b
// gives 1, and a new c gives 2.
int numberIn(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::find(names, name) == names.end())
        names.push_back(name);
    return static_cast<int>(std::ranges::find(names, name) - names.begin());
}

bool showsAnimation(const Object& object) {
    return object.kind == ObjectKind::NestedFrame || object.kind == ObjectKind::Linked;
}

bool showsImage(const Object& object) {
    return object.kind == ObjectKind::Image || object.kind == ObjectKind::SwappableImage;
}

// The engine draws glyphs of 35 pixels at size 50.
int storedFontSize(int pixels) {
    constexpr int storedSize = 50;
    constexpr double glyphPixels = 35;
    // 35 pixels give 50, and 20 pixels give 28.57, which is rounded to 29.
    return static_cast<int>(std::lround(pixels * storedSize / glyphPixels));
}

// Walks up from each object. A chain without a circle is shorter than the number of objects, so a
// longer walk proves a circle.
void checkHierarchy(const Frame& frame) {
    const int count = static_cast<int>(frame.objects.size());
    for (int start = 0; start < count; ++start) {
        int depth = 0;
        for (int i = frame.objects[start].parent; i != Object::none; i = frame.objects[i].parent) {
            // Has to come before the loop uses the number as an index. The file holds a parent in
            // one byte, where none becomes 0xff; the limit of 127 keeps real parents apart from
            // it. In a frame of 200 objects, number 130 can have a parent but can't be one.
            inRange("a parent's number", i, 0, std::min(count - 1, INT8_MAX));
            if (++depth > count)
                throw Problem("the parents of object {} form a circle", start);
        }
    }
}

class GapWriter {
public:
    // Keeps references to both arguments, so they must outlive the writer. The companions take the
    // first numbers in the list of animations.
    GapWriter(const Animation& animation, const std::vector<SheetPlace>& places)
        : m_animation(animation), m_places(places), m_animations(animation.companions) {}

    rt::Bytes write(const std::vector<std::string>& sheetNames);
    const std::vector<std::string>& particleFiles() const { return m_particles; }

private:
    void writeHeader(ByteWriter& out, const std::vector<std::string>& sheetNames) const;
    void writeRow(const Row& row);
    void writeFrame(const Frame& frame);
    void writeObject(const Frame& frame, int number);
    std::pair<int, int> listAndItem(const Object& object);
    int addParameters(const Object& object);

    const Animation& m_animation;
    const std::vector<SheetPlace>& m_places;
    std::vector<std::string> m_animations;
    std::vector<std::string> m_particles;
    // Source, row and object number of each link in the row being written.
    std::set<std::tuple<std::string, int, int>> m_linksOfRow;
    ByteWriter m_rows;
    ByteWriter m_parameters;
    int m_parameterCount = 0;
};

rt::Bytes GapWriter::write(const std::vector<std::string>& sheetNames) {
    inRange("the number of rows", m_animation.rows.size(), 1, maxRows);
    for (std::size_t row = 0; row < m_animation.rows.size(); ++row) {
        try {
            writeRow(m_animation.rows[row]);
        } catch (const Problem& problem) {
            // Only this loop knows the row's number, so the message is wrapped here; emitAnimation
            // adds the location.
            throw Problem("row {} of '{}': {}", row, m_animation.name, problem.what());
        }
    }
    ByteWriter out;
    writeHeader(out, sheetNames);
    out.raw(m_rows.bytes());
    // Objects have already stored their record's number in 16 bits by now. Numbers that were too
    // large for that never reach a file, because this throws before the bytes are returned.
    out.int16(inRange("the number of texts, shapes and links", m_parameterCount, 0, INT16_MAX));
    out.raw(m_parameters.bytes());
    out.int16(0);
    return out.bytes();
}

void GapWriter::writeHeader(ByteWriter& out, const std::vector<std::string>& sheetNames) const {
    const auto writeNames = [&](const std::vector<std::string>& names) {
        for (const std::string& name : names)
            out.text(name);
    };
    const MapHeader& map = m_animation.map;
    out.raw("GAP");
    // The number of rows fits its single byte because write has checked it.
    out.int8(version, m_animation.rows.size(), false);
    out.int32(map.width, map.height, 0, 0);
    out.int32(0, map.laneTop, 0, 0, 0, map.laneBottom, 0, 0, 0, 0, 0, 0);
    out.int8(inRange("the number of sheets", sheetNames.size(), 0, maxSheets));
    writeNames(sheetNames);
    out.int32(inRange("the number of other animations", m_animations.size(), 0, maxSources));
    writeNames(m_animations);
    out.int32(inRange("the number of particle files", m_particles.size(), 0, maxSources));
    writeNames(m_particles);
    out.int8(0);
}

void GapWriter::writeRow(const Row& row) {
    m_rows.int8(row.keyFrames, false, row.scenery ? Row::sceneryTag : 0, row.front);
    m_rows.int32(row.parallax, inRange("the time unit", row.timeUnit, 2, INT32_MAX));
    m_rows.int8(0);
    m_rows.int16(inRange("the number of frames", row.frames.size(), 0, UINT16_MAX));
    // The limit on links holds for each row by itself, so the count starts anew.
    m_linksOfRow.clear();
    for (const Frame& frame : row.frames)
        writeFrame(frame);
    // Only known once the frames are written. One object that links to the same row in 60 frames
    // counts once, while three objects that link to it count three times.
    inRange("the number of linked rows", m_linksOfRow.size(), 0, maxLinksPerRow);
}

void GapWriter::writeFrame(const Frame& frame) {
    // Must precede the writing, which cuts numbers and counts down to one or two bytes without
    // looking at them.
    checkFits(frame);
    std::vector<int> order(frame.objects.size());
    std::iota(order.begin(), order.end(), 0);
    m_rows.int8(order.size());
    for (const int number : order)
        writeObject(frame, number);
    // Up to here the order was 0, 1, 2 and so on, which numbered the objects; from here it is the
    // drawing order. The sort must be stable to keep equal layers by object number: layers 1, 0,
    // 1, 0 give 1, 3, 0, 2.
    std::ranges::stable_sort(order, {}, [&](int number) { return frame.objects[number].layer; });
    for (const int number : order)
        m_rows.int8(number);
    for (const int value : frame.values)
        m_rows.int32(value);
    m_rows.int8(frame.areas.size());
    for (const auto& [box, type] : frame.areas) {
        // Stored as edges, not as a size: x = -10 with a width of 30 becomes -10 and 20.
        m_rows.int16(box.x, box.y, box.x + box.width, box.y + box.height);
        m_rows.int8(type);
    }
}

void GapWriter::writeObject(const Frame& frame, int number) {
    const Object& object = frame.objects[number];
    if (object.kind == ObjectKind::Linked)
        m_linksOfRow.emplace(object.source, object.row, number);
    const auto [list, item] = listAndItem(object);
    // An image object without an image is still written, because leaving it out would shift the
    // numbers that parents and the drawing order refer to.
    const bool isMarker = showsImage(object) && object.image == Object::none;

    m_rows.int16(object.x, object.y, list, item);
    m_rows.int8(isMarker ? markerKind : static_cast<int>(object.kind));
    // Images have no parameter record. Their 0 is also the number of the first record, so it means
    // nothing without the kind.
    m_rows.int16(showsImage(object) ? 0 : addParameters(object));
    m_rows.int8(object.tint[0], object.tint[1], object.tint[2]);
    m_rows.int16(object.rotation, object.scaleX, object.scaleY, object.alpha);
    m_rows.int8(object.mirrorX, object.mirrorY, object.visible, object.parent);
    // Children are stored as a count and their numbers, found by searching the whole frame. If
    // objects 2 and 5 have parent 0, object 0 writes 2, 2, 5.
    m_rows.int8(std::ranges::count(frame.objects, number, &Object::parent));
    for (std::size_t child = 0; child < frame.objects.size(); ++child)
        if (frame.objects[child].parent == number)
            m_rows.int8(child);
    m_rows.text(object.text);
    m_rows.int16(object.tiltX, object.tiltY);
    m_rows.int8(0);
}

// The meaning of the pair depends on the kind: sheet and index, 0 and a particle file, or an
// animation and its row or frame. For texts, shapes and markers both are 0. Names met for the
// first time are added to the writer's lists.
std::pair<int, int> GapWriter::listAndItem(const Object& object) {
    if (showsImage(object) && object.image != Object::none)
        return {m_places.at(object.image).sheet, m_places.at(object.image).index};
    if (object.kind == ObjectKind::Particles)
        return {0, numberIn(m_particles, object.source)};
    if (!showsAnimation(object))
        return {};
    // The animation's own name and the self name share one entry this way.
    const int list = numberIn(m_animations, object.source == m_animation.name ? Animation::self : object.source);
    // Row 3, frame 7 of a nested animation becomes 307. This stays unambiguous because checkFits
    // keeps the frame below 100.
    return {list, object.kind == ObjectKind::Linked ? object.row : object.row * framesPerNestedRow + object.frame};
}

// Never shared between objects, as the game changes a text's record when it sets the text.
int GapWriter::addParameters(const Object& object) {
    const bool isText = object.kind == ObjectKind::Text;
    // Kinds share the record's fields: the first is a font size for texts and a width for the
    // others, and further down a loop count takes the place of the follow flag for linked rows.
    m_parameters.int16(isText ? storedFontSize(object.fontSize) : object.width, object.height);
    m_parameters.int32(object.argb);
    m_parameters.int16(object.kind == ObjectKind::Linked ? object.loops : object.follow);
    m_parameters.int16(isText ? object.string : object.costume);
    m_parameters.int8(object.align);
    return m_parameterCount++;
}

} // namespace

void checkFits(const Object& object) {
    const std::pair<std::string_view, int> shorts[] = {
        {"x", object.x},
        {"y", object.y},
        {"the rotation", object.rotation},
        {"the scale", object.scaleX},
        {"the scale", object.scaleY},
        {"the tilt", object.tiltX},
        {"the tilt", object.tiltY},
        {"the width", object.width},
        {"the height", object.height},
        {"the number of loops", object.loops},
        {"the string's number", object.string},
    };
    for (const auto& [what, value] : shorts)
        inRange(what, value, INT16_MIN, INT16_MAX);
    // A tint may go beyond 100 percent, up to what its byte holds, while alpha may not.
    for (const int component : object.tint)
        inRange("the tint", component, 0, UINT8_MAX);
    inRange("alpha", object.alpha, 0, fullPercent);
    inRange("the costume", object.costume, 0, costumeCount - 1);
    // This also bounds the combined number of a nested frame: 254 * 100 + 99 is 25499, which fits
    // 16 bits.
    inRange("the row", object.row, 0, maxRows - 1);
    inRange("a nested frame's number", object.frame, 0, framesPerNestedRow - 1);
    // Other kinds leave the size at 0, which this range would refuse.
    if (object.kind == ObjectKind::Text)
        inRange("the text's size", object.fontSize, 1, largestFontSize);
}

void checkFits(const Area& area) {
    const Box& box = area.box;
    inRange("an area's width", box.width, 1, INT16_MAX);
    inRange("an area's height", box.height, 1, INT16_MAX);
    // The far edges are stored too, so they need their own check: x = 32000 with a width of 1000
    // passes as a width, but its right edge of 33000 doesn't fit.
    for (const int edge : {box.x, box.y, box.x + box.width, box.y + box.height})
        inRange("an area's edge", edge, INT16_MIN, INT16_MAX);
    inRange("an area's type", area.type, 0, UINT8_MAX);
}

void checkFits(const Frame& frame) {
    inRange("the number of objects", frame.objects.size(), 0, maxPerFrame);
    inRange("the number of areas", frame.areas.size(), 0, maxPerFrame);
    inRange("the number of emitters", std::ranges::count(frame.objects, ObjectKind::Particles, &Object::kind), 0,
            maxEmitters);
    for (const Object& object : frame.objects)
        checkFits(object);
    for (const Area& area : frame.areas)
        checkFits(area);
    checkHierarchy(frame);
}

std::vector<std::string> dependenciesOf(const Animation& animation) {
    std::vector<std::string> names = animation.companions;
    // Each name is added once, in the order of first use. Objects that show the animation itself
    // add nothing, whichever of its two names they use.
    for (const Row& row : animation.rows)
        for (const Frame& frame : row.frames)
            for (const Object& object : frame.objects)
                if (showsAnimation(object) && object.source != Animation::self && object.source != animation.name)
                    numberIn(names, object.source);
    return names;
}

void emitAnimation(Build& build, const Animation& animation, const Location& origin) {
    build.catalog().define(kind::animation, animation.name, origin);
    const Sheets sheets = packSheets(animation.images(), build.cache());
    std::vector<std::string> sheetNames;
    for (const rt::Bytes& file : sheets.files) {
        const std::size_t number = sheetNames.size();
        // The first sheet bears the plain name and the count goes on from 2: an animation "a" with
        // three sheets gets a, a-2 and a-3.
        sheetNames.push_back(number == 0 ? animation.name : fmt::format("{}-{}", animation.name, number + 1));
        build.emit(fmt::format("res/Ani/{}.gid", sheetNames.back()), file);
    }

    GapWriter writer(animation, sheets.places);
    // Must run before particleFiles is read below, as writing is what fills that list.
    build.emit(fmt::format("res/Ani/{}.gap", animation.name), at(origin, [&] { return writer.write(sheetNames); }));
    for (const std::string& name : dependenciesOf(animation))
        build.catalog().require(kind::animation, name, origin);
    for (const std::string& name : writer.particleFiles())
        build.catalog().require(kind::particle, name, origin);
}

} // namespace pack
