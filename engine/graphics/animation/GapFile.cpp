/*
 * Turns the bytes of an animation file into a VXAnimationInfo in one pass from front to back.
 * Fields are read in the order they are stored, and the version decides which are present and how
 * wide they are, so one read too many or too few shifts everything behind it. Lengths are scaled
 * on the way in. Each frame and row is put in order as soon as its data has arrived: hierarchies
 * are pruned, drawing orders checked, clock slots given out and time lines built.
 */
#include "engine/graphics/animation/GapFile.h"

#include "engine/core/ByteReader.h"
#include "engine/graphics/VXTicker.h"
#include "engine/graphics/animation/Timing.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <tuple>
#include <utility>

namespace ani {
namespace {

// The version that brought each change of the format.
enum class Since {
    NameLists = 8,
    ScaleInPercent = 54,
    KeyFrames = 55,
    OwnText = 57,
    Layers = 65,
    LayerGuides = 66,
    WideValues = 67,
    Parallax = 68,
    TwoScalesAndTilt = 69,
    OneSpareByte = 70,
    AlphaInPercent = 71,
    TwoSpareBytes = 72,
    FifteenValues = 73,
    LongParams = 74, // and no more spare bytes
    TwentyValues = 75,
    TextStyle = 76,
    SpareNames = 77,
    TintInPercent = 78,
    WideFrameCount = 79,
};

constexpr float percent = 100;
constexpr float tenths = 10;
constexpr float byteRange = 256;
constexpr int fullyTransparent = 255; // of the old alpha
constexpr int maxObjects = 255;
constexpr int maxSpareNames = 255;

int truncated(float value) {
    // Converting a float beyond the range of int is undefined behaviour, so the value is clamped
    // first; 2e9 lies just inside that range.
    constexpr float limit = 2e9f;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

AREAINFO makeArea(float x1, float y1, float x2, float y2, AreaType type) {
    const float width = std::abs(x1 - x2);
    const float height = std::abs(y1 - y2);
    const auto startingAt = [&](float x) {
        return HITRECT{x, y1, width, height, x + width / 2, y1 + height / 2, type};
    };
    // The second rectangle is the area mirrored about x = 0, where the far edge becomes the near
    // one: an area from 10 to 30 gives a mirrored one that starts at -30 and is 20 wide.
    return {startingAt(x1), startingAt(-x2), x1, y1, x2, y2, type};
}

// Leaves a forest: each object is listed as a child at most once, and never below itself.
void pruneHierarchy(std::vector<VXAniObjInfo>& objects) {
    const int count = static_cast<int>(objects.size());
    std::vector<int> listedBy(objects.size(), noAniIndex);
    // Climbs through the parents accepted so far. The climb ends because no accepted link closes a
    // circle. An object counts as above itself, which also turns away one that lists itself.
    const auto isAbove = [&](int candidate, int object) {
        while (object != noAniIndex && object != candidate)
            object = listedBy[object];
        return object == candidate;
    };
    for (int index = 0; index < count; ++index) {
        VXAniObjInfo& object = objects[index];
        // noAniIndex means no parent and is left alone; any other index outside the list hides the
        // object.
        if (object.parent < noAniIndex || object.parent >= count) {
            object.parent = noAniIndex;
            object.kind = AniObjKind::Hidden;
        }
        // The list is taken out and only accepted children go back in. The first object to list a
        // child keeps it: if 0 and 1 both list 2, it stays with 0. If 0 lists 1, a listing of 0 by
        // 1 is dropped.
        for (const std::uint8_t child : std::exchange(object.children, {})) {
            if (child >= count || listedBy[child] != noAniIndex || isAbove(child, index))
                continue;
            listedBy[child] = index;
            object.children.push_back(child);
        }
    }
}

// A linked object that keeps its place, sub-animation and row keeps its clock from frame to frame.
void assignTickerSlots(ANIROW& row) {
    // Gathered over all frames of the row, whereas the particle ordinals start again from 0 in
    // each frame.
    std::vector<std::tuple<int, int, std::size_t>> links;
    for (ANIFRAME& frame : row.frames) {
        std::uint8_t particles = 0;
        for (std::size_t index = 0; index < frame.objects.size(); ++index) {
            VXAniObjInfo& object = frame.objects[index];
            if (object.kind == AniObjKind::Particle) {
                row.hasParticles = true;
                object.particleOrdinal = particles++;
            } else if (object.kind == AniObjKind::Linked) {
                const std::tuple link{object.list, object.item, index};
                // A link known from an earlier frame yields its old slot. For a new one the search
                // stops at the end, so the distance is the list's size, which is the next free
                // slot.
                const auto slot = static_cast<int>(std::ranges::find(links, link) - links.begin());
                if (slot == std::ssize(links) && slot < VXTicker::maxSubStates)
                    links.push_back(link);
                // Once the slots are used up, further new links share the last one.
                object.subStateSlot = static_cast<std::uint8_t>(std::min(slot, VXTicker::maxSubStates - 1));
            }
        }
    }
}

class GapReader {
public:
    GapReader(rt::ByteView file, float scale, bool recode) : m_in(file), m_scale(scale), m_recode(recode) {}

    VXAnimationInfo read() {
        VXAnimationInfo ani;
        ani.scale = m_scale;
        for (std::uint8_t& byte : ani.tag)
            byte = u8();
        // Must be known before readLayer(), since from there on has() decides what is read.
        ani.version = m_version = s8();
        ani.rows.resize(u8());
        readLayer(ani.layer);
        readNames(ani);
        for (ANIROW& row : ani.rows)
            readRow(row);
        readList(ani.params, u16(), &GapReader::readParam);
        readList(ani.rects, u16(), &GapReader::readRect);
        return ani;
    }

private:
    bool has(Since change) const { return m_version >= static_cast<int>(change); }

    std::uint8_t u8() { return static_cast<std::uint8_t>(m_in.readUint8()); }
    int s8() { return static_cast<std::int8_t>(m_in.readUint8()); }
    int u16() { return m_in.readUint16(); }
    int s16() { return static_cast<std::int16_t>(m_in.readUint16()); }
    int s32() { return m_in.readSint32(); }
    bool flag() { return u8() != 0; }
    float scaled(int value) const { return static_cast<float>(value) * m_scale; }
    static float fraction(int value, float whole = percent) { return static_cast<float>(value) / whole; }

    // Grows the list as entries really arrive, so that a false count cannot claim memory.
    template <typename T>
    void readList(std::vector<T>& list, int count, T (GapReader::*readEntry)()) {
        int before = noAniIndex;
        // Also stops when an entry took no bytes; otherwise a read stuck short of the end would
        // add entries up to the stated count.
        for (int i = 0; i < count && m_in.remaining() > 0 && m_in.position() != before; ++i) {
            before = m_in.position();
            list.push_back((this->*readEntry)());
        }
        list.shrink_to_fit();
    }

    void readLayer(AniLayer& layer) {
        if (!has(Since::Layers))
            return;
        layer.tiled = u8() == 1;
        layer.width = scaled(s32());
        layer.height = scaled(s32());
        for (int& extent : layer.extent)
            extent = truncated(scaled(s32()));
        if (!has(Since::LayerGuides))
            return;

        constexpr std::size_t firstInPercent = 8;
        constexpr std::size_t firstWhole = 10;
        for (std::size_t i = 0; i < layer.guides.size(); ++i) {
            const int value = s32();
            // Guides come in three forms: plain lengths, lengths in hundredths, and lengths cut to
            // whole numbers after scaling. At a scale of 0.5 a stored 251 becomes 125.5 in the
            // first form, 1.255 in the second and 125 in the third.
            layer.guides[i] = i < firstInPercent ? scaled(value)
                              : i < firstWhole   ? fraction(value) * m_scale
                                                 : std::trunc(scaled(value));
        }
    }

    void readNames(VXAnimationInfo& ani) {
        if (!has(Since::NameLists))
            return;
        ani.sheetNames = readNameList(u8(), VXAnimationInfo::maxSheets);
        ani.subNames = readNameList(s32(), VXAnimationInfo::maxSubAnimations);
        ani.particleNames = readNameList(s32(), VXAnimationInfo::maxParticleFiles);
        if (has(Since::SpareNames))
            ani.spareNames = readNameList(u8(), maxSpareNames);
    }

    std::vector<std::string> readNameList(int count, int limit) {
        std::vector<std::string> names;
        for (int i = 0; i < count && m_in.remaining() > 0; ++i) {
            std::string name = m_in.readStringJ();
            // Names over the limit are still read, because the fields behind them could not be
            // found otherwise, and then dropped.
            if (i < limit)
                names.push_back(std::move(name));
        }
        return names;
    }

    void readRow(ANIROW& row) {
        if (has(Since::KeyFrames))
            readRowSettings(row);
        row.tag = u8();
        readList(row.frames, has(Since::WideFrameCount) ? u16() : u8(), &GapReader::readFrame);
        // Both this and the time line work on the whole row, so they wait until its frames are
        // complete.
        assignTickerSlots(row);
        if (row.keyFrames)
            buildTimeLine(row);
    }

    void readRowSettings(ANIROW& row) {
        row.keyFrames = flag();
        if (has(Since::Layers))
            row.tiled = u8() == 1;
        if (has(Since::Parallax)) {
            row.layerTag = u8();
            row.frontLayer = u8() == 1;
            row.parallax = fraction(s32());
        }
        row.timeUnit = s32();
        // A stored 1 stands for the default unit, not for a unit of one.
        if (row.timeUnit == 1)
            row.timeUnit = ANIROW::defaultTimeUnit;
    }

    ANIFRAME readFrame() {
        ANIFRAME frame;
        readList(frame.objects, u8(), &GapReader::readObject);
        pruneHierarchy(frame.objects);
        readDrawOrder(frame);
        readValues(frame);
        readList(frame.areas, u8(), &GapReader::readArea);
        return frame;
    }

    void readDrawOrder(ANIFRAME& frame) {
        std::bitset<maxObjects> seen;
        frame.drawOrder.reserve(frame.objects.size());
        for (std::size_t i = 0; i < frame.objects.size(); ++i) {
            // Before version 55 no order is stored and the objects are drawn as listed. From then
            // on there is one byte per object, and it is consumed even when its index is then
            // rejected.
            const std::size_t object = has(Since::KeyFrames) ? u8() : i;
            // The range is tested first: the object count fits in a byte, so an index that passes
            // is at most 254 and lies inside the bitset. Repeats are dropped, so no object is
            // drawn twice through this list.
            if (object >= frame.objects.size() || seen[object])
                continue;
            seen[object] = true;
            frame.drawOrder.push_back(static_cast<std::uint8_t>(object));
        }
    }

    void readValues(ANIFRAME& frame) {
        // The newest version is asked first, since a file with twenty values also passes the test
        // for fifteen. Values that are not read keep their defaults.
        const int count = has(Since::TwentyValues) ? 20 : has(Since::FifteenValues) ? 15 : 10;
        for (int i = 0; i < count; ++i)
            frame.values[i] = has(Since::WideValues) ? s32() : s8();
    }

    AREAINFO readArea() {
        const rt::Vec2 from = readPoint();
        const rt::Vec2 to = readPoint();
        return makeArea(from.x, from.y, to.x, to.y, static_cast<AreaType>(u8()));
    }

    VXAniObjInfo readObject() {
        VXAniObjInfo object;
        object.stored.position = readPoint();
        object.list = static_cast<std::uint8_t>(u16());
        object.item = s16();
        object.kind = readKind();
        object.param = s16();
        readLook(object.stored);
        // Copied only after readLook() has filled in the rest of the stored pose, so both start
        // out equal.
        object.current = object.stored;
        object.mirrorX = flag();
        object.mirrorY = flag();
        if (has(Since::KeyFrames))
            readHierarchy(object);
        if (has(Since::OwnText))
            object.text = m_in.readStringJ();
        if (has(Since::TwoScalesAndTilt))
            readTiltAndStyle(object);
        return object;
    }

    AniObjKind readKind() {
        // Kinds count from 1 in the file: a stored 3 becomes 2, and a stored 0 wraps round to 255
        // instead of turning negative.
        const auto kind = static_cast<AniObjKind>(static_cast<std::uint8_t>(u8() - 1));
        return m_recode && (kind == AniObjKind::Particle || kind == AniObjKind::Linked) ? AniObjKind::FilledRect : kind;
    }

    void readLook(AniPose& pose) {
        const float fullTint = has(Since::TintInPercent) ? percent : byteRange;
        // The order of these reads is guaranteed, because a braced list is evaluated from left to
        // right; arguments in parentheses would not promise that. The points and rectangles below
        // rely on it too.
        pose.tint = {fraction(u8(), fullTint), fraction(u8(), fullTint), fraction(u8(), fullTint)};
        pose.rotation = static_cast<float>(s16());
        // A scale of 1.5 is stored as 15 before version 54 and as 150 from then on. Until version
        // 69 a single value serves both axes.
        pose.scale.x = fraction(s16(), has(Since::ScaleInPercent) ? percent : tenths);
        pose.scale.y = has(Since::TwoScalesAndTilt) ? fraction(s16()) : pose.scale.x;
        // Older files store how transparent the object is: 255 becomes 0, and 0 becomes 255/256,
        // just under full.
        pose.alpha = has(Since::AlphaInPercent) ? fraction(s16()) : fraction(fullyTransparent - s16(), byteRange);
    }

    void readHierarchy(VXAniObjInfo& object) {
        object.visible = flag();
        object.parent = s8();
        readList(object.children, u8(), &GapReader::u8);
    }

    void readTiltAndStyle(VXAniObjInfo& object) {
        object.tiltX = s16();
        object.tiltY = s16();
        // Versions 70 and 71 have one spare byte here, 72 and 73 have two, 74 and 75 have none,
        // and from 76 on the text flag takes the place.
        if (has(Since::TextStyle))
            object.largeText = flag();
        else if (has(Since::OneSpareByte) && !has(Since::LongParams))
            m_in.skip(has(Since::TwoSpareBytes) ? 2 : 1);
    }

    ANIPARAM readParam() {
        ANIPARAM param{.x = scaled(s16()), .y = scaled(s16()), .color = static_cast<std::uint32_t>(s32())};
        // Shorter entries of older files leave these three fields at their defaults.
        if (has(Since::LongParams)) {
            param.first = s16();
            param.second = s16();
            param.alignment = s8();
        }
        return param;
    }

    // Only the four lengths are scaled; the last number is kept as stored.
    ANIRECT readRect() { return {scaled(s16()), scaled(s16()), scaled(s16()), scaled(s16()), s32()}; }
    rt::Vec2 readPoint() { return {scaled(s16()), scaled(s16())}; }

    ByteReader m_in;
    float m_scale = 1;
    bool m_recode = false;
    // At 0 has() answers false for each change, until read() has taken the real version from the
    // file.
    int m_version = 0;
};

} // namespace

VXAnimationInfo readGap(rt::ByteView file, float scale, bool recode) {
    return GapReader(file, scale, recode).read();
}

} // namespace ani
