#pragma once

#include <algorithm>

// No text is drawn smaller than this, whatever size its place asks for.
inline constexpr float smallestGlyphPixels = 20;
// The glyph height of font size 1.
inline constexpr float glyphPixelsAtSizeOne = 35;

constexpr float legible(float fontSize) {
    return std::max(fontSize, smallestGlyphPixels / glyphPixelsAtSizeOne);
}
