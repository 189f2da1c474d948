/*
 * Fills one slot of particle settings from a big-endian binary file and counts its holders. A
 * table lists the integers in file order with their unit and the versions that have them; one loop
 * reads each, converts it and stores it under its key in the description. An image may follow the
 * integers and becomes the slot's texture. Loading adds a holder, and the release that drops the
 * last one clears the name and the image.
 */
#include "engine/graphics/VXParticleData.h"

#include "engine/core/ByteReader.h"
#include "engine/core/VXFile.h"
#include "runtime/ContentMisses.h"

#include <algorithm>

namespace {

constexpr std::string_view magic = "PDD";
constexpr int newestVersion = 6;

enum class Unit {
    Length,     // hundredths of a pixel, before the load scale
    Hundredths, // of anything else
    Whole,
    Flag,
    ByteFlag,
    OwnsTexture,
    Unused,
};

// One big-endian integer of the file.
struct Field {
    std::string_view key;
    Unit unit = Unit::Unused;
    int firstVersion = 0;
    int lastVersion = newestVersion;
    std::string_view copiedTo;
};

constexpr Field size(std::string_view keyX, std::string_view keyY) {
    return {.key = keyX, .unit = Unit::Length, .copiedTo = keyY};
}

// The order here is the order in the file, so an entry that is moved or left out shifts every
// value after it. Entries without a key are still read, to step over their bytes. From version 2
// the later startParticleSizeY replaces the copy made from startParticleSizeX; in versions 0 and 1
// that copy stands.
constexpr Field fields[] = {
    {"speed", Unit::Length},
    {"speedVariance", Unit::Length},
    {"particleLifespan", Unit::Hundredths},
    {"particleLifespanVariance", Unit::Hundredths},
    size("startParticleSizeXVariance", "startParticleSizeYVariance"),
    size("startParticleSizeX", "startParticleSizeY"),
    size("finishParticleSizeX", "finishParticleSizeY"),
    size("finishParticleSizeXVariance", "finishParticleSizeYVariance"),
    {{}, Unit::Unused, 2, 2},
    {"startParticleSizeY", Unit::Length, 2},
    {"finishParticleSizeY", Unit::Length, 2},
    {{}, Unit::Unused, 2, 2},
    {"radialAcceleration", Unit::Length},
    {"tangentialAcceleration", Unit::Length},
    {"radialAccelVariance", Unit::Hundredths}, // not scaled, unlike its neighbours
    {"tangentialAccelVariance", Unit::Length},
    {"rotationEnd", Unit::Whole},
    {"rotationEndVariance", Unit::Whole},
    {"rotationStart", Unit::Whole},
    {"rotationStartVariance", Unit::Whole},
    {"maxRadius", Unit::Length},
    {"maxRadiusVariance", Unit::Length},
    {"radiusSpeed", Unit::Hundredths},
    {"minRadius", Unit::Length},
    {"minRadiusVariance", Unit::Length, 6},
    {"rotatePerSecond", Unit::Hundredths},
    {"rotatePerSecondVariance", Unit::Hundredths},
    {"angle", Unit::Whole},
    {"angleVariance", Unit::Whole},
    {"gravityx", Unit::Length},
    {"gravityy", Unit::Length},
    {"maxParticles", Unit::Whole},
    {"duration", Unit::Hundredths},
    {"startColorRed", Unit::Hundredths},
    {"startColorGreen", Unit::Hundredths},
    {"startColorBlue", Unit::Hundredths},
    {"startColorAlpha", Unit::Hundredths},
    {"startColorVarianceRed", Unit::Hundredths},
    {"startColorVarianceGreen", Unit::Hundredths},
    {"startColorVarianceBlue", Unit::Hundredths},
    {"startColorVarianceAlpha", Unit::Hundredths},
    {"finishColorRed", Unit::Hundredths},
    {"finishColorGreen", Unit::Hundredths},
    {"finishColorBlue", Unit::Hundredths},
    {"finishColorAlpha", Unit::Hundredths},
    {"finishColorVarianceRed", Unit::Hundredths},
    {"finishColorVarianceGreen", Unit::Hundredths},
    {"finishColorVarianceBlue", Unit::Hundredths},
    {"finishColorVarianceAlpha", Unit::Hundredths},
    {"sourcePositionVariancex", Unit::Length},
    {"sourcePositionVariancey", Unit::Length},
    {"bDodge", Unit::ByteFlag},
    {"emitterType", Unit::Whole},
    {"bOneShot", Unit::Flag},
    {{}, Unit::OwnsTexture},
    {"bPlanAni", Unit::Flag, 2},
    {"nPlanAniCount", Unit::Whole, 2},
    {"nPlanAniSpeed", Unit::Hundredths, 2},
    {"bRandomPlanAni", Unit::Flag, 4},
};

// The oldest files have no header; they and any unknown version count as version 0.
int readVersion(ByteReader& reader) {
    if (rt::textOf(reader.readBytes(static_cast<int>(magic.size()))) != magic) {
        // Without the magic these bytes already belong to the first field, so reading starts over.
        reader.seek(0);
        return 0;
    }
    // The version is one digit character: "PDD4" gives 4. "PDD9" gives 0, but its four bytes stay
    // consumed and the fields start after them.
    const int version = reader.readUint8() - '0';
    return version >= 1 && version <= newestVersion ? version : 0;
}

// The type returned matters as much as the number: canEmit looks for an int, and read takes bDodge
// as a std::uint8_t. A stored 250 at scale 2 becomes 5 as Length, 2.5 as Hundredths and 250 as
// Whole.
rt::ParticleValue convert(std::int32_t stored, Unit unit, float scale) {
    constexpr float hundred = 100;
    switch (unit) {
    case Unit::Length: return static_cast<float>(stored) / hundred * scale;
    case Unit::Hundredths: return static_cast<float>(stored) / hundred;
    case Unit::Flag: return stored != 0;
    case Unit::ByteFlag: return static_cast<std::uint8_t>(stored != 0);
    default: return stored;
    }
}

} // namespace

bool VXParticleData::load(std::string_view fileName, float scale) {
    const auto file = VXFile::readResource(std::string(fileName) + ".pdd", "res/Ani/");
    if (!file) {
        rt::contentMiss("particle file {}", fileName);
        return false;
    }
    read(*file, fileName, scale);
    return true;
}

void VXParticleData::read(rt::ByteView file, std::string_view fileName, float scale) {
    loaded = true;
    ++loadCount;
    name = fileName;
    description = {{"strName", name}};
    // Drops the picture of an earlier load, which would otherwise stay when this file brings none.
    image = {};

    ByteReader reader(file);
    const int version = readVersion(reader);
    for (const Field& field : fields) {
        if (version < field.firstVersion || version > field.lastVersion)
            continue;
        const std::int32_t stored = reader.readSint32J();
        if (field.unit == Unit::OwnsTexture)
            ownsTexture = stored != 0;
        for (const std::string_view key : {field.key, field.copiedTo}) {
            if (!key.empty())
                description[std::string(key)] = convert(stored, field.unit, scale);
        }
    }
    additive = std::get<std::uint8_t>(description["bDodge"]) != 0;

    if (ownsTexture) {
        const int byteCount = reader.readSint32J();
        // The count comes from the file, so it is held to what is left: 5000 with 1200 bytes
        // remaining reads 1200, and a negative count reads none.
        image.loadTexture(reader.readBytes(std::clamp(byteCount, 0, reader.remaining())));
    }
}

// After two loads the first release only lowers the count to 1, and the second empties the slot. A
// slot that is not loaded is left alone, so extra calls do not push the count below 0. The
// description stays until the next read, but canEmit also tests loaded.
void VXParticleData::release() {
    if (!loaded || --loadCount > 0)
        return;
    loaded = false;
    loadCount = 0;
    name.clear();
    image = {};
}

bool VXParticleData::canEmit() const {
    const auto entry = description.find("maxParticles");
    const int* maxParticles = entry != description.end() ? std::get_if<int>(&entry->second) : nullptr;
    return loaded && image.texture && maxParticles && *maxParticles >= 1;
}
