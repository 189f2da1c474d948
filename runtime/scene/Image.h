#pragma once

#include "runtime/Bytes.h"
#include "runtime/Geometry.h"

#include <filesystem>
#include <vector>

namespace rt {

// Rounded to the nearest step.
constexpr Color premultiplied(Color color) {
    const auto scaled = [&](std::uint8_t value) {
        return static_cast<std::uint8_t>((value * color.a + UINT8_MAX / 2) / UINT8_MAX);
    };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

// Pixels in memory, row by row from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {});

    // An empty image if the bytes cannot be decoded.
    static Image decode(ByteView encoded);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }
    Color& at(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    Color at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    std::span<Color> pixels() { return m_pixels; }
    std::span<const Color> pixels() const { return m_pixels; }

    Bytes encodePng() const;
    [[nodiscard]] bool writePng(const std::filesystem::path& file) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace rt
