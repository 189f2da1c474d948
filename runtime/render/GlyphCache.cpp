/*
 * Keeps rasterised glyphs in memory under a packed key. A miss in find adds the size of the new
 * coverage to a running count, and trim drops all the bitmaps at once when that count has passed
 * the limit, so call it only where no reference from find is still in use.
 */
#include "runtime/render/GlyphCache.h"

#include "runtime/scene/Font.h"

namespace rt {

namespace {

constexpr std::size_t mostBytes = 8 << 20;

// The widths of a key's fields in its packed form. A font numbers at most 65,536 glyphs.
constexpr int glyphBits = 16;
constexpr int pixelSizeBits = 8;
constexpr int outlineBits = 1;

std::uint64_t packed(const Typeface& typeface, GlyphCache::Key key) {
    std::uint64_t bits = typeface.id();
    bits = bits << glyphBits | key.glyph;
    bits = bits << pixelSizeBits | key.pixelSize;
    // The phase must stay below phaseCount: a phase of 2 would give the same key as phase 0 of the
    // next pixel size.
    return (bits * GlyphCache::phaseCount + key.phase) << outlineBits | key.outline;
}

Typeface::GlyphStyle styleOf(GlyphCache::Key key) {
    return {
        .pixelSize = key.pixelSize,
        .outlineWidth = key.outline ? Font::outlineWidth * key.pixelSize / Font::baseSize : 0,
        .shift = static_cast<float>(key.phase) / GlyphCache::phaseCount,
    };
}

} // namespace

const Typeface::Bitmap& GlyphCache::find(Typeface& typeface, Key key) {
    const auto [entry, isNew] = m_bitmaps.try_emplace(packed(typeface, key));
    if (isNew) {
        entry->second = typeface.rasterise(key.glyph, styleOf(key));
        m_bytes += entry->second.coverage.size();
    }
    return entry->second;
}

void GlyphCache::trim() {
    if (m_bytes <= mostBytes)
        return;
    m_bitmaps.clear();
    m_bytes = 0;
}

} // namespace rt
