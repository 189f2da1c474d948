/*
 * Rasterises glyphs on demand and packs them into texture pages. On a miss in the map, find has
 * add place the bitmap on the last page and upload it; later calls with the same key get the
 * stored entry. Call beginFrame before a frame's finds, since it may drop the pages and entries
 * handed out earlier.
 */
#include "runtime/render/GlyphAtlas.h"

#include "runtime/scene/Font.h"

namespace rt {

namespace {

// A clear rim around each glyph keeps its neighbours out of the filter, so pages need no clearing.
constexpr int rim = 1;

struct Texel {
    std::uint8_t luminance = 0;
    std::uint8_t alpha = 0;
};

// Glyph 5 at size 20, phase 1, outlined, under id 0: 5 * 256 + 20 = 1300, then 1300 * 2 + 1 =
// 2601, then 2601 * 2 + 1 = 5203. A glyph number of 65,536 or more would run into the id's bits.
std::uint64_t packed(const Typeface& typeface, GlyphAtlas::Key key) {
    std::uint64_t bits = typeface.id();
    bits = bits << 16 | key.glyph;
    bits = bits << 8 | key.pixelSize;
    return (bits * GlyphAtlas::phaseCount + key.phase) << 1 | key.outline;
}

Typeface::GlyphStyle styleOf(GlyphAtlas::Key key) {
    return {
        .pixelSize = key.pixelSize,
        .outlineWidth = key.outline ? Font::outlineWidth * key.pixelSize / Font::baseSize : 0,
        .shift = static_cast<float>(key.phase) / GlyphAtlas::phaseCount,
    };
}

std::vector<Texel> texelsWithRim(const Typeface::Bitmap& bitmap) {
    const int stride = bitmap.width + 2 * rim;
    std::vector<Texel> texels(static_cast<std::size_t>(stride) * (bitmap.height + 2 * rim));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t coverage = bitmap.coverage[y * bitmap.width + x];
            texels[(y + rim) * stride + x + rim] = {coverage, coverage};
        }
    }
    return texels;
}

Rect rectOf(int x, int y, int width, int height, float unit) {
    return {x * unit, y * unit, width * unit, height * unit};
}

} // namespace

GlyphAtlas::Page::Page(GLint filter) : texture(makeTexture(pageSide, pageSide, GL_LUMINANCE_ALPHA, nullptr, filter)) {
    stbrp_init_target(&packer, pageSide, pageSide, nodes.data(), static_cast<int>(nodes.size()));
}

void GlyphAtlas::beginFrame() {
    if (m_pages.size() <= 1)
        return;
    // The entries hold texture names of these pages, so both must go together.
    m_pages.clear();
    m_glyphs.clear();
}

const GlyphAtlas::Glyph& GlyphAtlas::find(Typeface& typeface, Key key) {
    const auto [entry, isNew] = m_glyphs.try_emplace(packed(typeface, key));
    if (isNew)
        entry->second = add(typeface.rasterise(key.glyph, styleOf(key)));
    return entry->second;
}

GlyphAtlas::Glyph GlyphAtlas::add(const Typeface::Bitmap& bitmap) {
    stbrp_rect cell{};
    cell.w = bitmap.width + 2 * rim;
    cell.h = bitmap.height + 2 * rim;
    if (bitmap.coverage.empty() || cell.w > pageSide || cell.h > pageSide)
        return {};
    // The size check above means that an empty page can take the cell, so at most one page is
    // added.
    while (!place(cell))
        m_pages.push_back(std::make_unique<Page>(m_filter));

    const GLuint texture = m_pages.back()->texture.name();
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows follow each other without padding. Under the default alignment of 4, a row of 3 texels,
    // 6 bytes, would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, sizeof(Texel));
    glTexSubImage2D(GL_TEXTURE_2D, 0, cell.x, cell.y, cell.w, cell.h, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    texelsWithRim(bitmap).data());
    return {
        .texture = texture,
        .box = rectOf(bitmap.left, bitmap.top - bitmap.height, bitmap.width, bitmap.height, 1),
        .texCoords = rectOf(cell.x + rim, cell.y + rim, bitmap.width, bitmap.height, 1.0f / pageSide),
    };
}

bool GlyphAtlas::place(stbrp_rect& cell) {
    return !m_pages.empty() && stbrp_pack_rects(&m_pages.back()->packer, &cell, 1);
}

} // namespace rt
