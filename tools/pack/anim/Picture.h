#pragma once

#include <compare>
#include <optional>
#include <string>

namespace pack {

// Whole pixels, y downwards.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend auto operator<=>(const Box&, const Box&) = default;
};

// A drawing that becomes one image of a sheet.
struct Picture {
    // SVG elements without the <svg> around them. One unit is one pixel, and (0, 0) is the pivot.
    std::string svg;
    bool additive = false;
    // Cuts out exactly this box, so that it meets its neighbours without a seam. Without it the image is trimmed.
    std::optional<Box> window{};

    friend auto operator<=>(const Picture&, const Picture&) = default;
};

} // namespace pack
