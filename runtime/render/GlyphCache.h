#pragma once

#include "runtime/scene/Typeface.h"

#include <unordered_map>

namespace rt {

// The pictures of single glyphs, rasterised on first use at the size they are shown at.
class GlyphCache {
public:
    // The places within a pixel that a glyph can start at.
    static constexpr int phaseCount = 2;

    struct Key {
        std::uint32_t glyph = 0;
        std::uint8_t pixelSize = 0;
        std::uint8_t phase = 0;
        bool outline = false;
    };

    // Valid until the next `trim`.
    const Typeface::Bitmap& find(Typeface& typeface, Key key);
    // Forgets everything once it has grown too large.
    void trim();

private:
    std::unordered_map<std::uint64_t, Typeface::Bitmap> m_bitmaps;
    std::size_t m_bytes = 0;
};

} // namespace rt
