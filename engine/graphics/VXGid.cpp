/*
 * Turns the bytes of an image sheet into image records and textures. The reads run in file order,
 * and the version character decides which fields are there, so one field too many or too few would
 * shift all that follow. A packed sheet puts its one texture in the first image and keeps a
 * rectangle for each image. Otherwise a table of positions leads to each image's own record and
 * picture bytes.
 */
#include "engine/graphics/VXGid.h"

#include "engine/core/ByteReader.h"

#include <algorithm>

namespace {

// The version is a character. Each is named for what it brought.
namespace since {
constexpr int usableImages = '7';
constexpr int packing = '8';
constexpr int costumes = '9';
constexpr int extraFlagA = 'B';
constexpr int sheetFlag = 'C';
constexpr int extraFlagB = 'D';
} // namespace since

// The one old layout that has no image records at all.
constexpr int rawPixelVersion = '5';

rt::Vec2 readPair(ByteReader& reader) {
    const auto x = static_cast<float>(reader.readUint16());
    return {x, static_cast<float>(reader.readUint16())};
}

// Cuts the quotient to a whole number: 250 with a unit of 100 gives 2. A unit of 0 gives 0 instead
// of a division by zero.
float wholeUnits(float value, float unit) {
    return unit > 0 ? static_cast<float>(static_cast<int>(value) / static_cast<int>(unit)) : 0;
}

VXImage::Costumes readCostumes(ByteReader& reader) {
    VXImage::Costumes costumes{};
    for (int& costume : costumes)
        costume = reader.readSint32();
    // Starts after the first entry, which std::replace takes by reference as the new value, so it
    // must not change on the way.
    std::replace(costumes.begin() + 1, costumes.end(), VXImage::ownImage, costumes.front());
    return costumes;
}

VXImage readImageRecord(ByteReader& reader, int version, bool packed) {
    constexpr int unusedAfterSize = 6;
    VXImage image;
    const rt::Vec2 size = readPair(reader);
    image.width = size.x;
    image.height = size.y;
    reader.skip(unusedAfterSize);
    image.pivot = readPair(reader);
    // The anchor is a fraction of the size with y turned over: a pivot y of 20 in a height of 80
    // gives 0.75. An empty size gives 0.
    image.anchor = {size.x > 0 ? image.pivot.x / size.x : 0, size.y > 0 ? 1 - image.pivot.y / size.y : 0};
    const rt::Vec2 offset = readPair(reader);
    image.offsetUnits = {wholeUnits(offset.x, size.x), wholeUnits(offset.y, size.y)};
    reader.skip(1);
    image.additive = reader.readUint8() == 1;

    // Both flags are read for separate images too, though only packed ones keep them, because the
    // costumes come after them.
    const int flagA = version >= since::extraFlagA ? reader.readUint8() : 0;
    const int flagB = version >= since::extraFlagB ? reader.readUint8() : 0;
    if (packed) {
        image.extraFlagA = static_cast<std::uint8_t>(flagA);
        image.extraFlagB = static_cast<std::uint8_t>(flagB);
    }
    if (version >= since::costumes)
        image.costumes = readCostumes(reader);
    return image;
}

void readPackedImages(VXGid& sheet, ByteReader& reader, int version) {
    sheet.rectangles.resize(sheet.images.size());
    for (rt::Rect& rectangle : sheet.rectangles) {
        const rt::Vec2 corner = readPair(reader);
        const rt::Vec2 size = readPair(reader);
        rectangle = {corner.x, corner.y, size.x, size.y};
    }
    // The records follow the whole rectangle table, and what is left after the last record is the
    // shared picture.
    for (VXImage& image : sheet.images)
        image = readImageRecord(reader, version, true);
    if (!sheet.images.empty())
        sheet.images.front().loadTexture(reader.readBytes(reader.remaining()));
}

void readSeparateImages(VXGid& sheet, ByteReader& reader, int version, int texturesFor) {
    // An image ends where the next one's record begins, and the last one with the file.
    std::vector<int> positions(sheet.images.size());
    for (int& position : positions)
        position = reader.readSint32();
    positions.push_back(reader.size());

    // Sound images never share bytes. Without this limit a small file could have its picture copied 65,535 times.
    int unclaimedBytes = reader.size();
    for (int i = 0; i < sheet.imageCount(); ++i) {
        if (positions[i] < 0 || positions[i] >= reader.size())
            continue;
        reader.seek(positions[i]);
        sheet.images[i] = readImageRecord(reader, version, false);
        // The added end position makes i + 1 valid for the last image. A record ending at 140 with
        // the next at 500 leaves 360 bytes; a next position further back gives a negative count
        // and no texture.
        const int byteCount = std::clamp(positions[i + 1], 0, reader.size()) - reader.position();
        const bool wanted = texturesFor == VXGid::allImages || texturesFor == i;
        if (wanted && byteCount > 0 && byteCount <= unclaimedBytes) {
            unclaimedBytes -= byteCount;
            sheet.images[i].loadTexture(reader.readBytes(byteCount));
        }
    }
}

} // namespace

void VXGid::read(rt::ByteView file, int texturesFor) {
    // Clearing comes before the signature check, so a rejected file leaves no old images. The
    // name, scale, lock and load count stay.
    images.clear();
    rectangles.clear();
    kind = packedWidth = packedHeight = sheetFlag = 0;

    ByteReader reader(file);
    if (reader.readUint8() != 'G' || reader.readUint8() != 'B')
        return;
    // As a signed value, a byte from 128 up is negative and counts as older than '7': the images
    // are then counted but stay blank.
    const int version = static_cast<std::int8_t>(reader.readUint8());
    if (version == rawPixelVersion)
        return;
    // No file holds more images than bytes; five bytes must not claim megabytes.
    images.resize(std::min(reader.readUint16(), reader.size()));
    if (version < since::usableImages)
        return;
    if (version >= since::packing) {
        kind = reader.readUint8();
        packedWidth = reader.readUint16();
        packedHeight = reader.readUint16();
    }
    if (version >= since::sheetFlag)
        sheetFlag = static_cast<std::uint8_t>(reader.readUint8());

    // Version '7' has no kind byte, so kind is still 0 here and the images are read as separate.
    if (isPacked())
        readPackedImages(*this, reader, version);
    else
        readSeparateImages(*this, reader, version, texturesFor);
}
