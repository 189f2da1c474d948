#pragma once

#include "runtime/Bytes.h"

#include <array>
#include <string>

// Small ".gap" files for tests. The fields hold the numbers as the file stores them. This shares no code with the
// content compiler, so that the two cannot agree on a mistake.
namespace test::gap {

// As the file stores them.
enum Kind {
    FilledRect = 0,
    Nested = 215,
    Text = 216,
    Particle = 217,
    Linked = 218,
    Image = 221,
    Outline = 253,
    Line = 254,
    Swappable = 255,
};

struct Object {
    int kind = Image;
    int x = 0;
    int y = 0;
    int list = 0;
    int item = 0;
    int param = 0;
    std::array<int, 3> tint{100, 100, 100};
    int rotation = 0;
    int scaleX = 100;
    int scaleY = 100;
    int alpha = 100;
    bool mirrorX = false;
    bool visible = true;
    int parent = -1;
    std::vector<int> children;
    std::string text;
    int tiltX = 0;
    int textStyle = 0;
};

struct Area {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int type = 0;
};

struct Frame {
    std::vector<Object> objects;
    int length = 0;
    std::vector<Area> areas;
    std::vector<int> order; // file order unless given
    int sound = 0;
};

struct Row {
    std::vector<Frame> frames;
    bool keyFrames = false;
    int timeUnit = 30;
    bool tiled = false;
};

struct Param {
    int x = 0;
    int y = 0;
    std::uint32_t color = 0;
    int first = -1;
    int second = 0;
    int alignment = 0;
};

struct File {
    std::vector<Row> rows;
    std::vector<std::string> sheets;
    std::vector<std::string> subs;
    std::vector<std::string> particles;
    std::vector<Param> params{Param{}};
    int version = 79;
    bool tiled = false;
};

rt::Bytes bytesOf(const File& file);

} // namespace test::gap
