/*
 * Saves the sprites of a scene to a folder and loads them back, so that the frame can be drawn
 * again elsewhere. On the way out, each sprite becomes a row of numbers and each distinct texture
 * a file, which rows refer to by number. On the way in, the list is checked first, then the
 * textures are loaded, and only then are the sprites built, because they point at the textures.
 * Writer and reader share the order of the columns, and a change to one needs the same change in
 * the other.
 */
#include "tools/drive/Recording.h"

#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"

#include <fmt/format.h>
#include <json/reader.h>
#include <json/writer.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace drive {

namespace {

constexpr std::string_view listName = "frame.json";

// The columns of a sprite's row in `frame.json`.
enum class Column {
    // The order is the file format: it must match the array in `rowOf` entry for entry. The
    // assertion there compares only the lengths, so two swapped columns would go unnoticed by the
    // build.
    Texture,
    Order,
    SourceX,
    SourceY,
    SourceWidth,
    SourceHeight,
    X,
    Y,
    AnchorX,
    AnchorY,
    ScaleX,
    ScaleY,
    Rotation,
    TiltX,
    TiltY,
    PlaneAngle,
    Red,
    Green,
    Blue,
    Alpha,
    FlipX,
    FlipY,
    Blend,
    Count
};

std::string textureName(std::size_t index) {
    return fmt::format("texture-{}", index);
}

// All values are stored as doubles, which hold each float exactly; flags and the blend mode become
// plain numbers.
Json::Value rowOf(const rt::Sprite& sprite, int order, std::size_t texture) {
    const auto number = [](auto value) { return static_cast<double>(value); };
    const double columns[] = {
        number(texture),
        number(order),
        number(sprite.source.x),
        number(sprite.source.y),
        number(sprite.source.width),
        number(sprite.source.height),
        number(sprite.position.x),
        number(sprite.position.y),
        number(sprite.anchor.x),
        number(sprite.anchor.y),
        number(sprite.scale.x),
        number(sprite.scale.y),
        number(sprite.rotation),
        number(sprite.tilt.x),
        number(sprite.tilt.y),
        number(sprite.planeAngle),
        number(sprite.color.r),
        number(sprite.color.g),
        number(sprite.color.b),
        number(sprite.color.a),
        number(sprite.flipX),
        number(sprite.flipY),
        number(sprite.blend),
    };
    static_assert(std::size(columns) == static_cast<std::size_t>(Column::Count));
    Json::Value row(Json::arrayValue);
    for (const double value : columns)
        row.append(value);
    return row;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Output is buffered, so a full disk may show up only when the buffer is flushed. Without this
    // check the loss would pass silently.
    if (!out.flush())
        throw std::runtime_error(fmt::format("cannot write {}", file.string()));
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error(fmt::format("{} is missing", file.string()));
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    return bytes;
}

std::uint8_t channel(double value) {
    constexpr double most = 255;
    // Written as a negated range so that NaN, for which each comparison is false, is refused too.
    // Converting such a value to an integer would be undefined.
    if (!(value >= 0 && value <= most))
        throw std::runtime_error(fmt::format("a colour channel of {} is out of range", value));
    return static_cast<std::uint8_t>(value);
}

// Column values as `rowOf` wrote them; `textures` must hold the frame's textures already.
rt::Sprite spriteOf(const Json::Value& row, const RecordedFrame& frame) {
    if (!row.isArray() || row.size() != static_cast<unsigned>(Column::Count))
        throw std::runtime_error("a sprite's row has the wrong length");
    for (const Json::Value& cell : row) {
        if (!cell.isNumeric())
            throw std::runtime_error("a sprite's row holds something else than numbers");
    }
    const auto at = [&](Column column) { return row[static_cast<unsigned>(column)].asDouble(); };
    const auto number = [&](Column column) { return static_cast<float>(at(column)); };
    const double texture = at(Column::Texture);
    // Checked before the cast to an index. With three textures, 0 to 2 pass, while 3, negative
    // numbers and NaN throw.
    if (!(texture >= 0 && texture < static_cast<double>(frame.textures.size())))
        throw std::runtime_error(fmt::format("a sprite names texture {}, which is not recorded", texture));
    // The sprite gets a bare pointer; the shared pointers in `frame.textures` keep the texture
    // alive. Sprites must not be used after the frame that they came from is gone, though moving
    // the whole frame is fine.
    return {
        .texture = frame.textures[static_cast<std::size_t>(texture)].get(),
        .source = {number(Column::SourceX), number(Column::SourceY), number(Column::SourceWidth),
                   number(Column::SourceHeight)},
        .position = {number(Column::X), number(Column::Y)},
        .anchor = {number(Column::AnchorX), number(Column::AnchorY)},
        .scale = {number(Column::ScaleX), number(Column::ScaleY)},
        .rotation = number(Column::Rotation),
        .tilt = {number(Column::TiltX), number(Column::TiltY)},
        .planeAngle = number(Column::PlaneAngle),
        .color = {channel(at(Column::Red)), channel(at(Column::Green)), channel(at(Column::Blue)),
                  channel(at(Column::Alpha))},
        .flipX = at(Column::FlipX) != 0,
        .flipY = at(Column::FlipY) != 0,
        .blend = at(Column::Blend) != 0 ? rt::Blend::Additive : rt::Blend::Normal,
    };
}

} // namespace

void recordFrame(const rt::Scene& scene, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot make {}: {}", folder.string(), error.message()));

    // Textures are told apart by address. Sprites using A, B and A again get the numbers 0, 1 and
    // 0, and two files are written.
    std::map<const rt::Texture*, std::size_t> numbers;
    Json::Value list(Json::objectValue);
    list["textures"] = Json::arrayValue;
    list["sprites"] = Json::arrayValue;
    std::size_t others = 0;
    for (const rt::Scene::Item& item : scene.items()) {
        if (item.kind != rt::Scene::Kind::Sprite) {
            // Counts what the recording leaves out, so that a reader can tell it is incomplete.
            // Clips are skipped without being counted.
            others += item.kind != rt::Scene::Kind::Clip;
            continue;
        }
        const rt::Sprite& sprite = scene.sprites()[item.index];
        // The map's size is read before the insertion, so a new texture gets the next free number,
        // starting at 0. That is also its position in the "textures" list.
        const auto [number, isNew] = numbers.try_emplace(sprite.texture, numbers.size());
        if (isNew) {
            writeFile(folder / textureName(number->second), rt::textOf(sprite.texture->encoded()));
            list["textures"].append(textureName(number->second));
        }
        list["sprites"].append(rowOf(sprite, item.order, number->second));
    }
    list["others"] = static_cast<Json::UInt64>(others);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // Comes last, so that in a fresh folder the list exists only once each texture that it names
    // has been written.
    writeFile(folder / listName, Json::writeString(writer, list));
}

RecordedFrame readRecordedFrame(const std::filesystem::path& folder) {
    const std::string text = readFile(folder / listName);
    Json::Value list;
    std::string problem;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // The order of the tests matters: looking up a key in something other than an object throws in
    // jsoncpp, so `isObject` has to come first. A key that is absent yields null and fails its
    // type test. `problem` stays empty if the text parses but has the wrong shape.
    if (!reader->parse(text.data(), text.data() + text.size(), &list, &problem) || !list.isObject() ||
        !list["textures"].isArray() || !list["sprites"].isArray() || !list["others"].isUInt64())
        throw std::runtime_error(fmt::format("{} is damaged {}", (folder / listName).string(), problem));

    RecordedFrame frame;
    for (const Json::Value& name : list["textures"]) {
        // Names must run texture-0, texture-1 and so on, since the rows refer to textures by
        // position. A gap or a swap would put the wrong picture on a sprite.
        if (!name.isString() || name.asString() != textureName(frame.textures.size()))
            throw std::runtime_error("the textures of the recorded frame are named out of turn");
        const std::string bytes = readFile(folder / name.asString());
        auto texture = rt::Texture::create(rt::bytesOf(bytes));
        if (!texture)
            throw std::runtime_error(fmt::format("{} is no picture", (folder / name.asString()).string()));
        frame.textures.push_back(std::move(texture));
    }
    for (const Json::Value& row : list["sprites"]) {
        frame.sprites.push_back(spriteOf(row, frame));
        // Kept in step with `sprites`: the order at an index belongs to the sprite at the same
        // index.
        frame.orders.push_back(row[static_cast<unsigned>(Column::Order)].asInt());
    }
    frame.others = list["others"].asUInt64();
    return frame;
}

} // namespace drive
