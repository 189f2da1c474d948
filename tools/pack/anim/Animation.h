#pragma once

#include "engine/graphics/FrameValues.h"
#include "tools/pack/anim/Picture.h"
#include "tools/pack/core/Error.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pack {

// An animation between its sources and its files. Everything is addressed by position, so a default row, frame or
// object is the filler for a gap.

// Scales, alpha and tints are in percent.
inline constexpr int fullPercent = 100;
// The looks an image can take; the game picks one by number.
inline constexpr int costumeCount = 10;

// The values are the bytes of the file.
enum class ObjectKind : std::uint8_t {
    Fill = 0,
    NestedFrame = 215,
    Text = 216,
    Particles = 217,
    Linked = 218,
    Image = 221,
    Outline = 253,
    Line = 254,
    SwappableImage = 255,
};

enum class TextAlign : std::uint8_t { Centre, Left, Right, TopLeft };

struct Object {
    static constexpr int none = -1;

    ObjectKind kind = ObjectKind::Image;
    bool visible = true;
    int x = 0;
    int y = 0;
    int rotation = 0; // degrees, clockwise
    int scaleX = fullPercent;
    int scaleY = fullPercent;
    int alpha = fullPercent;
    std::array<int, 3> tint{fullPercent, fullPercent, fullPercent};
    bool mirrorX = false;
    bool mirrorY = false;
    int tiltX = 0;
    int tiltY = 0;

    // Key-frame rows only. Lower layers are drawn first, and equal ones by object number.
    int parent = none;
    int layer = 0;

    // Images: from Animation::addImage. Without one the object is a marker that draws nothing.
    int image = none;

    // Nested frames and linked rows: the animation, or Animation::self. Particles: the particle file.
    std::string source{};
    int row = 0;
    int frame = 0;
    int loops = none; // endless
    int costume = 0;
    bool follow = false;

    std::string text{};
    int string = none;
    int fontSize = 0; // pixels
    TextAlign align = TextAlign::Centre;

    // Rectangles: the size. Lines: the end point.
    int width = 0;
    int height = 0;
    std::uint32_t argb = 0;

    friend bool operator==(const Object&, const Object&) = default;
};

struct Area {
    static constexpr int body = 0;
    static constexpr int screenEffect = 98;
    static constexpr int spawn = 99;
    static constexpr int head = 100;

    Box box;
    int type = body;
};

struct Frame {
    static constexpr int valueCount = frameValueCount;

    std::vector<Object> objects;
    std::vector<Area> areas;
    std::array<int, valueCount> values{};
};

struct Row {
    // The game reads this layer tag as `ANIROW::sceneryTag`.
    static constexpr int sceneryTag = 1;

    bool keyFrames = false;
    int timeUnit = 30; // milliseconds, at least 2
    bool front = false;
    bool scenery = false; // a map's layer that light graphics leaves out
    int parallax = 0;     // percent
    std::vector<Frame> frames;
};

struct MapHeader {
    int width = 0;
    int height = 0;
    int laneTop = 0; // from the map's centre
    int laneBottom = 0;
};

// The looks of one image by costume, at most ten. A costume beyond the list shows the first.
using Costumes = std::vector<Picture>;

struct Image {
    Costumes costumes;
    Location origin;
};

class Animation {
public:
    static constexpr const char* self = "SELF";

    std::string name;
    std::vector<Row> rows;
    MapHeader map;
    // Animations that are loaded along with this one although no object shows them.
    std::vector<std::string> companions;

    // Equal images get the same number. The first sheet starts with the first images, in their order.
    // An image that can't be drawn is reported at `origin`.
    int addImage(Picture picture, const Location& origin = {}) {
        return addImage(Costumes{std::move(picture)}, origin);
    }
    int addImage(Costumes costumes, const Location& origin = {});
    const std::vector<Image>& images() const { return m_images; }

    // Adds empty rows up to this one.
    Row& row(int number);

private:
    std::vector<Image> m_images;
    std::map<Costumes, int> m_imageNumbers;
};

} // namespace pack
