/*
 * Turns a File description into the bytes of a ".gap" file of the version it names. The writer
 * goes from the file down through rows, frames and objects, and each level appends to the same
 * buffer, so the order of the calls is the layout. Fields that came with a later version are
 * written behind a version check. Values are not checked against their width: what does not fit
 * loses its high bits.
 */
#include "tests/support/GapBytes.h"

#include <utility>

namespace test::gap {
namespace {

class Writer {
public:
    explicit Writer(int version) : v(version) {}

    // Good for one call, since the buffer is moved out at the end.
    rt::Bytes file(const File& file) {
        put(1, {'G', 'A', 'P', v, count(file.rows)});
        if (v >= 65) {
            put(1, {file.tiled});
            zeros(4 * 4);
        }
        if (v >= 66)
            zeros(12 * 4);
        if (v >= 8) {
            names(1, file.sheets);
            names(4, file.subs);
            names(4, file.particles);
        }
        if (v >= 77)
            names(1, {"spare"});
        for (const Row& each : file.rows)
            row(each);
        put(2, {count(file.params)});
        for (const Param& each : file.params)
            param(each);
        put(2, {0});
        return std::move(m_bytes);
    }

private:
    static int count(const auto& list) { return static_cast<int>(list.size()); }

    // Low byte first: 300 in width 2 becomes 2C 01, and -1 becomes FF in every byte.
    void put(int width, const std::vector<int>& values) {
        for (const int value : values) {
            for (int byte = 0; byte < width; ++byte)
                m_bytes.push_back(static_cast<std::uint8_t>(value >> 8 * byte));
        }
    }

    void zeros(std::size_t size) { m_bytes.resize(m_bytes.size() + size); }

    void text(const std::string& text) {
        // Unlike the other numbers, the length has its high byte first: 300 characters give 0, 0,
        // 1, 44. The two leading zeros limit a text to 65535 bytes.
        put(1, {0, 0, count(text) >> 8, count(text)});
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

    void names(int countWidth, const std::vector<std::string>& names) {
        put(countWidth, {count(names)});
        for (const std::string& name : names)
            text(name);
    }

    void row(const Row& row) {
        if (v >= 55) {
            put(1, {row.keyFrames});
            if (v >= 65)
                put(1, {row.tiled});
            if (v >= 68)
                zeros(1 + 1 + 4);
            put(4, {row.timeUnit});
        }
        zeros(1);
        // Before version 79 the count has one byte, so a row holds at most 255 frames there.
        put(v >= 79 ? 2 : 1, {count(row.frames)});
        for (const Frame& each : row.frames)
            frame(each);
    }

    void frame(const Frame& frame) {
        put(1, {count(frame.objects)});
        for (const Object& each : frame.objects)
            object(each);
        // An order that is given needs an entry for each object, as it is indexed by object;
        // without one, objects 0, 1, 2 are written as 0, 1, 2.
        for (int i = 0; v >= 55 && i < count(frame.objects); ++i)
            put(1, {frame.order.empty() ? i : frame.order[i]});

        std::vector<int> values(20);
        values[9] = frame.length;
        values[19] = frame.sound;
        // The list is cut to the version's length, so the sound, at index 19, is written from
        // version 75 on and dropped before.
        values.resize(v >= 75 ? 20 : v >= 73 ? 15 : 10);
        // The width changes at another version than the length: version 70 writes ten values of
        // four bytes, version 60 ten of one byte.
        put(v >= 67 ? 4 : 1, values);

        put(1, {count(frame.areas)});
        for (const Area& area : frame.areas) {
            put(2, {area.x1, area.y1, area.x2, area.y2});
            put(1, {area.type});
        }
    }

    void object(const Object& object) {
        put(2, {object.x, object.y, object.list, object.item});
        put(1, {object.kind});
        put(2, {object.param});
        put(1, {object.tint[0], object.tint[1], object.tint[2]});
        put(2, {object.rotation, object.scaleX});
        if (v >= 69)
            put(2, {object.scaleY});
        put(2, {object.alpha});
        put(1, {object.mirrorX, 0});
        if (v >= 55) {
            put(1, {object.visible, object.parent, count(object.children)});
            put(1, object.children);
        }
        if (v >= 57)
            text(object.text);
        if (v >= 69)
            put(2, {object.tiltX, 0});
        // A field of these four versions alone: one byte in 70 and 71, two in 72 and 73.
        if (v >= 70 && v <= 73)
            put(v <= 71 ? 1 : 2, {-1});
        if (v >= 76)
            put(1, {object.textStyle});
    }

    void param(const Param& param) {
        put(2, {param.x, param.y});
        put(4, {static_cast<int>(param.color)});
        if (v >= 74) {
            put(2, {param.first, param.second});
            put(1, {param.alignment});
        }
    }

    int v = 0;
    rt::Bytes m_bytes;
};

} // namespace

rt::Bytes bytesOf(const File& file) {
    return Writer(file.version).file(file);
}

} // namespace test::gap
