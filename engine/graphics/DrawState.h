#pragma once

#include "runtime/Geometry.h"

#include <algorithm>
#include <cstdint>

// Which point of a text or number lies at the given position: the low four bits say it for x, the next four for y.
enum class Align : int {
    TopLeft = 0x00,
    TopCenter = 0x01,
    TopRight = 0x02,
    MiddleLeft = 0x10,
    Center = 0x11,
    MiddleRight = 0x12,
    BottomLeft = 0x20,
    BottomCenter = 0x21,
    BottomRight = 0x22,
};

enum class Shader : int { Normal, Gray, White, Blur };

// Packed 0xRRGGBB colours.
namespace rgb {
inline constexpr int black = 0x000000;
inline constexpr int white = 0xFFFFFF;
inline constexpr int redShift = 16;
inline constexpr int greenShift = 8;
inline constexpr int fullComponent = 0xFF;

constexpr rt::Color unpack(int rgb) {
    return {static_cast<std::uint8_t>(rgb >> redShift), static_cast<std::uint8_t>(rgb >> greenShift),
            static_cast<std::uint8_t>(rgb)};
}
} // namespace rgb

// A component of 0 to 1 as a byte, cut and not rounded. Tints may exceed 1, so it saturates.
constexpr std::uint8_t colorByte(float component) {
    constexpr auto fullByte = static_cast<float>(rgb::fullComponent);
    return component > 0 ? static_cast<std::uint8_t>(std::min(component * fullByte, fullByte)) : 0;
}

// Factors on red, green and blue; 1 leaves a component as it is.
struct AniTint {
    float red = 1;
    float green = 1;
    float blue = 1;

    friend constexpr AniTint operator*(AniTint a, AniTint b) {
        return {a.red * b.red, a.green * b.green, a.blue * b.blue};
    }
    friend constexpr bool operator==(AniTint, AniTint) = default;
};

constexpr rt::Color colorBytes(AniTint tint, float alpha) {
    return {colorByte(tint.red), colorByte(tint.green), colorByte(tint.blue), colorByte(alpha)};
}

// The current colour in the forms that its setters keep in step.
struct DrawColor {
    int packed = rgb::black;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    AniTint floats{0, 0, 0};
};

// The current alpha: the byte for text and filled rectangles, the float for images and shapes.
struct DrawAlpha {
    std::uint8_t byte = rgb::fullComponent;
    float value = 1;
};

struct FontState {
    float size = 0;      // 1 shows glyphs of 35 pixels; no text is drawn at 0 or less
    float lineWidth = 0; // plain text wraps at this many pixels; 0 never wraps
    bool outlined = true;
    rt::Color outlineColor{0, 0, 0, rgb::fullComponent};
    bool bold = false; // stored only, as is the rotation
    int rotation = 0;
};

struct TintState {
    AniTint factors;
    bool active = false; // false for white, although white given as bytes has the factors 255/256
};

// What every animation draw applies on top of the animation's own values.
struct AniState {
    float size = 1;
    bool flip = false;
    float rotation = 0; // degrees, clockwise
    TintState tint;
    Shader shader = Shader::Normal;
    int costume = 0;
    bool paused = false;
    int delay = 0; // extra ticks on each frame of a frame-by-frame row
    // The widest that a text may be, in the animation's own units: a wider one is drawn smaller. 0 for any width.
    float textFit = 0;
};

// Edges in pixels from the top left of the screen.
struct ClipEdges {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr rt::Rect rect() const { return {left, top, right - left, bottom - top}; }
    friend constexpr bool operator==(const ClipEdges&, const ClipEdges&) = default;
};
