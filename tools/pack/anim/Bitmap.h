#pragma once

#include "runtime/Bytes.h"
#include "tools/pack/anim/Picture.h"

#include <cstdint>
#include <vector>

namespace pack {

// Premultiplied 0xAARRGGBB pixels, row by row. The box places them relative to the pivot.
struct Bitmap {
    static constexpr int maxSide = 4000;

    Box box;
    std::vector<std::uint32_t> pixels;

    static Bitmap blank(Box box);
    // Never empty, and never wholly right of or below the pivot, which a sheet can't express.
    static Bitmap render(const Picture& picture);

    static Bitmap fromBytes(rt::ByteView bytes);
    rt::Bytes toBytes() const;
    rt::Bytes toPng() const;

    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * box.width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * box.width + x]; }

    friend auto operator<=>(const Bitmap&, const Bitmap&) = default;
};

} // namespace pack
