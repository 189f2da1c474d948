#pragma once

#include "engine/graphics/DrawState.h"
#include "engine/graphics/FrameValues.h"
#include "runtime/Geometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The records of a loaded animation. Lengths are design pixels from the animation's origin, y downwards, already
// multiplied by the load scale. Everything is public and shared by all holders: an edit shows in the next draw.

// Any other code is kept and draws nothing.
enum class AniObjKind : std::uint8_t {
    NestedFrame = 214, // list = sub-animation, item = row * 100 + frame
    Text = 215,
    Particle = 216, // item = particle-data slot
    Linked = 217,   // list = sub-animation, item = row; plays on a clock of its own
    Hidden = 218,
    Image = 220, // list = sheet, item = image
    Outline = 252,
    Line = 253,
    SwappableImage = 254, // an image that changeImageOneAnimation may replace
    FilledRect = 255,
};

enum class AreaType {
    Plain = 0,

    // On a unit's first frame: its body and how far each attack reaches.
    Body = 0,
    Attack1Reach = 1,
    Attack2Reach = 2,
    Skill1Reach = 3,
    Skill2Reach = 4,
    Skill3Reach = 5,

    // On a frame that deals a hit.
    KnockDown = 1,
    KnockDownAndPush = 2,
    Pull = 5,

    ScreenEffect = 98,
    SpawnPoint = 99,
    Head = 100,
};

// No sheet, sub-animation, particle file, parent or string.
inline constexpr int noAniIndex = -1;

// The values of an object that key frames blend.
struct AniPose {
    rt::Vec2 position;
    AniTint tint;
    float rotation = 0; // degrees clockwise
    rt::Vec2 scale{1, 1};
    float alpha = 1;
};

inline constexpr AniPose noPoseChange{.position = {}, .tint = {0, 0, 0}, .rotation = 0, .scale = {0, 0}, .alpha = 0};

struct VXAniObjInfo {
    AniObjKind kind = AniObjKind::Hidden;
    bool visible = true;
    bool mirrorX = false;
    bool mirrorY = false;
    bool largeText = false;           // the text follows scale x and is drawn at the large size
    std::uint8_t particleOrdinal = 0; // which of a ticker's emitters a particle object uses
    std::uint8_t subStateSlot = 0;    // which of a ticker's sub-states a linked object uses
    int list = 0;
    int item = 0;
    int param = 0; // index of its ANIPARAM
    int tiltX = 0; // degrees about the screen's horizontal axis
    int tiltY = 0;
    int parent = noAniIndex;
    std::vector<std::uint8_t> children;

    AniPose stored;
    AniPose delta = noPoseChange; // to the object with the same index in the next key frame
    AniPose current;              // as of the last key-frame draw
    rt::Vec2 unturnedPosition;    // the current position before the animation's rotation

    std::string text;
    std::string oneDrawText; // shown by the next draw in place of any other, then emptied

    bool isImage() const { return kind == AniObjKind::Image || kind == AniObjKind::SwappableImage; }
};

// The size of a text object that is drawn at font size 1.
inline constexpr float naturalTextSize = 50;

// What an object needs beyond its pose. The meaning of each field depends on the object's kind.
struct ANIPARAM {
    float x = 0; // a text's size, a rectangle's width, a line's end
    float y = 0;
    std::uint32_t color = 0; // 0xAARRGGBB of an outline or a line
    int first = 0;
    int second = 0;
    int alignment = 0;

    bool follows() const { return first != 0; }
    int loopLimit() const { return first; }
    int stringNumber() const { return second; } // negative: the object's own text
    int costume() const { return second; }      // 0: the caller's
};

struct ANIRECT {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int value = 0;
};

struct HITRECT {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float centerX = 0;
    float centerY = 0;
    AreaType type = AreaType::Plain;

    rt::Vec2 center() const { return {centerX, centerY}; }
    rt::Rect rect() const { return {x, y, width, height}; }
};

struct AREAINFO {
    HITRECT drawn;
    HITRECT mirrored; // about the origin's vertical axis
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    AreaType type = AreaType::Plain;

    const HITRECT& facing(bool isMirrored) const { return isMirrored ? mirrored : drawn; }
};

struct ANIFRAME {
    static constexpr int valueCount = frameValueCount;

    std::vector<VXAniObjInfo> objects;
    std::vector<std::uint8_t> drawOrder; // of a key-frame row
    std::vector<AREAINFO> areas;
    std::array<int, valueCount> values{};

    // Milliseconds; 0 on a frame-by-frame row.
    float length = 0;
    float start = 0;
    float end = 0;

    int value(FrameValue which) const { return values[static_cast<std::size_t>(which)]; }
};

struct ANIROW {
    static constexpr int defaultTimeUnit = 30;

    std::vector<ANIFRAME> frames;
    bool keyFrames = false;
    bool hasParticles = false;
    bool tiled = false;
    bool frontLayer = false; // a map draws the row over the units
    float parallax = 0;      // a map's scroll factor for the row
    int timeUnit = 0;        // ms
    int totalTime = 0;       // ms; at least 1 on a key-frame row, otherwise 0
    std::uint8_t tag = 0;    // the engine gives neither tag a meaning
    std::uint8_t layerTag = 0;
    // The layer tag of a map's row that is only scenery, which light graphics leaves out.
    static constexpr std::uint8_t sceneryTag = 1;

    int frameCount() const { return static_cast<int>(frames.size()); }
};

// The size and guide lines of a map.
struct AniLayer {
    bool tiled = false;
    float width = 0;
    float height = 0;
    static constexpr int guideCount = 12;
    static constexpr int upperLaneGuide = 1;
    static constexpr int lowerLaneGuide = 5;

    std::array<int, 2> extent{};
    std::array<float, guideCount> guides{};

    // From the map's vertical centre.
    float upperLaneEdge() const { return guides[upperLaneGuide]; }
    float lowerLaneEdge() const { return guides[lowerLaneGuide]; }
};

template <std::size_t Count>
constexpr std::array<int, Count> noAniIndices() {
    std::array<int, Count> indices{};
    indices.fill(noAniIndex);
    return indices;
}

// One slot of the animation cache. A freed slot is empty and still safe to draw and query.
struct VXAnimationInfo {
    static constexpr int maxSheets = 20;
    static constexpr int maxSubAnimations = 30;
    static constexpr int maxParticleFiles = 30;
    static constexpr int nestedFramesPerRow = 100;
    static constexpr int tagSize = 3;

    std::string name;
    std::array<std::uint8_t, tagSize> tag{};
    int version = 0;
    float scale = 1; // of the first load
    int loadCount = 0;
    bool loaded = false;
    bool locked = false;

    std::vector<ANIROW> rows;
    std::vector<ANIPARAM> params;
    std::vector<ANIRECT> rects;
    AniLayer layer;

    // Each name's slot in its cache. A sub-animation slot past the names may be filled by hand; it holds no load.
    std::array<int, maxSheets> sheetSlots = noAniIndices<maxSheets>();
    std::array<int, maxSubAnimations> subSlots = noAniIndices<maxSubAnimations>();
    std::array<int, maxParticleFiles> particleSlots = noAniIndices<maxParticleFiles>();
    std::vector<std::string> sheetNames;
    std::vector<std::string> subNames;
    std::vector<std::string> particleNames;
    std::vector<std::string> spareNames;

    int rowCount() const { return static_cast<int>(rows.size()); }
    int subCount() const { return static_cast<int>(subNames.size()); }

    // Quiet look-ups: null, 0 or false for what isn't there, and never a content miss.
    const ANIROW* findRow(int row) const { return at(rows, row); }
    ANIROW* findRow(int row) { return at(rows, row); }
    const ANIFRAME* findFrame(int row, int frame) const { return frameOf(findRow(row), frame); }
    ANIFRAME* findFrame(int row, int frame) { return frameOf(findRow(row), frame); }
    const VXAniObjInfo* findObject(int row, int frame, int object) const {
        return objectOf(findFrame(row, frame), object);
    }
    VXAniObjInfo* findObject(int row, int frame, int object) { return objectOf(findFrame(row, frame), object); }
    const ANIPARAM* findParam(int param) const { return at(params, param); }
    ANIPARAM* findParam(int param) { return at(params, param); }
    int frameCount(int row) const { return findRow(row) ? findRow(row)->frameCount() : 0; }
    // A row without frames only fills a gap in the numbering.
    bool hasRow(int row) const { return frameCount(row) > 0; }
    bool hasFrame(int row, int frame) const { return findFrame(row, frame) != nullptr; }
    bool hasObject(int row, int frame, int object) const { return findObject(row, frame, object) != nullptr; }
    bool hasArea(int row, int frame, int area) const {
        return hasFrame(row, frame) && at(findFrame(row, frame)->areas, area);
    }

private:
    template <typename List>
    static auto at(List& list, int index) -> decltype(list.data()) {
        return static_cast<std::size_t>(index) < list.size() ? list.data() + index : nullptr;
    }
    template <typename Row>
    static auto frameOf(Row* row, int frame) -> decltype(row->frames.data()) {
        return row ? at(row->frames, frame) : nullptr;
    }
    template <typename Frame>
    static auto objectOf(Frame* frame, int object) -> decltype(frame->objects.data()) {
        return frame ? at(frame->objects, object) : nullptr;
    }
};
