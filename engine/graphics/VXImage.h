#pragma once

#include "runtime/Bytes.h"
#include "runtime/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>

namespace rt {
class Texture;
}

// One image of a sheet, or the picture of a particle.
class VXImage {
public:
    static constexpr int costumeCount = 10;
    static constexpr int ownImage = -1;
    using Costumes = std::array<int, costumeCount>;

    // Decodes an image file. Bytes that are no image leave no texture; the size fields stay as they are.
    void loadTexture(rt::ByteView encoded);

    float width = 0;
    float height = 0;
    rt::Vec2 anchor; // the pivot as 0 to 1 from the bottom left
    rt::Vec2 offsetUnits;
    rt::Vec2 pivot; // in pixels from the top left
    bool additive = false;
    std::uint8_t extraFlagA = 0;
    std::uint8_t extraFlagB = 0;
    // The image of the same sheet that stands in for this one, by costume.
    Costumes costumes{ownImage, ownImage, ownImage, ownImage, ownImage,
                      ownImage, ownImage, ownImage, ownImage, ownImage};
    // On a packed sheet image 0 holds the texture of all.
    std::shared_ptr<rt::Texture> texture;
};
