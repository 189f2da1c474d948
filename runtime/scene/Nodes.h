#pragma once

#include "runtime/Geometry.h"

#include <cstdint>

// What a frame is made of. Positions are design pixels with the origin at the bottom left.
namespace rt {

class TextLayout;
class Texture;

enum class Blend : std::uint8_t { Normal, Additive };

// A shader program added to the scene. `BuiltIn` draws the texture times the colour.
enum class ProgramId : std::uint8_t { BuiltIn };

struct Sprite {
    const Texture* texture = nullptr;
    Rect source; // in texels, from the texture's top left
    Vec2 position;
    Vec2 anchor; // the point of the image that lies at `position`, 0 to 1 from its bottom left
    Vec2 scale{1, 1};
    float rotation = 0;   // degrees clockwise about the anchor
    Vec2 tilt;            // degrees about the x and the y axis
    float planeAngle = 0; // degrees counter-clockwise about the quad's centre, applied before the tilt
    Color color;
    bool flipX = false; // flips mirror the image inside its quad; the anchor stays
    bool flipY = false;
    Blend blend = Blend::Normal;
    ProgramId program = ProgramId::BuiltIn;
};

struct Label {
    const TextLayout* layout = nullptr;
    Vec2 position; // of the text's top centre
    float scale = 1;
    Color color;
    Color outlineColor{0, 0, 0, 255};
    bool outlined = false;
    ProgramId program = ProgramId::BuiltIn;
};

enum class ShapeKind : std::uint8_t {
    Polyline, // open, two pixels wide
    Outline,  // closed, two pixels wide
    Fan,      // filled triangles around the first point
};

} // namespace rt
