/*
 * Keeps the current drawing colour, alpha and animation tint, each in the forms that drawing
 * reads, such as bytes and floats. The other colour setters go through setColor(int), which
 * derives all forms from one packed value; those taking components then put back the form the
 * caller gave.
 */
#include "engine/graphics/VXGraphics.h"

namespace {

// Bytes become floats by 256 and floats become bytes by 255, so white does not survive the round trip.
constexpr float fraction(int byte) {
    constexpr float byteValues = 256;
    return static_cast<float>(byte) / byteValues;
}

constexpr int pack(int red, int green, int blue) {
    return (red << rgb::redShift) + (green << rgb::greenShift) + blue;
}

constexpr AniTint fractions(rt::Color color) {
    return {fraction(color.r), fraction(color.g), fraction(color.b)};
}

} // namespace

void VXGraphics::setColor(int rgb) {
    const rt::Color color = rgb::unpack(rgb);
    m_color = {rgb, color.r, color.g, color.b, fractions(color)};
}

void VXGraphics::setColor(int red, int green, int blue) {
    // Masking stops an oversized component from spilling into its neighbour. The packed value is
    // then rebuilt from the unmasked arguments, so it can differ from the bytes.
    setColor(pack(red & rgb::fullComponent, green & rgb::fullComponent, blue & rgb::fullComponent));
    m_color.packed = pack(red, green, blue);
}

void VXGraphics::setColorF(float red, float green, float blue) {
    setColor(colorByte(red), colorByte(green), colorByte(blue));
    // Replaces the floats derived from rounded bytes with the caller's own, which are not clamped.
    m_color.floats = {red, green, blue};
}

void VXGraphics::setARGB(std::uint32_t argb) {
    setColor(static_cast<int>(argb & rgb::white));
    constexpr int alphaShift = 24;
    setAlpha(static_cast<int>(argb >> alphaShift));
}

void VXGraphics::setAlpha(int alpha) {
    m_alpha = {static_cast<std::uint8_t>(alpha), fraction(alpha)};
}

void VXGraphics::setAlphaF(float alpha) {
    m_alpha = {colorByte(alpha), std::clamp(alpha, 0.0f, 1.0f)};
}

void VXGraphics::setAniColor(int rgb) {
    // The flag compares the integer, since the float of a full byte is 255 / 256, about 0.996, and
    // not 1.
    m_aniState.tint = {fractions(rgb::unpack(rgb)), rgb != rgb::white};
}

void VXGraphics::setAniColor(int red, int green, int blue) {
    m_aniState.tint = {{fraction(red), fraction(green), fraction(blue)},
                       std::min({red, green, blue}) < rgb::fullComponent};
}

void VXGraphics::setAniColorF(float red, float green, float blue) {
    const AniTint factors{red, green, blue};
    m_aniState.tint = {factors, factors != AniTint{}};
}
