#include "runtime/render/GlyphCache.h"

#include "runtime/scene/Font.h"

namespace rt {

namespace {

constexpr std::size_t mostBytes = 8 << 20;

std::uint64_t packed(const Typeface& typeface, GlyphCache::Key key) {
    std::uint64_t bits = typeface.id();
    bits = bits << 16 | key.glyph;
    bits = bits << 8 | key.pixelSize;
    return (bits * GlyphCache::phaseCount + key.phase) << 1 | key.outline;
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
