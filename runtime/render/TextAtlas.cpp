#include "runtime/render/TextAtlas.h"

#include "runtime/scene/Font.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace rt {

namespace {

// A clear rim around each strip keeps its neighbours out of the filter, so pages need no clearing.
constexpr int rim = 1;
// From the first pen to the last; the widest glyph still fits the page after it.
constexpr float longestStrip = 1400;

// Stamps are pressed this many texels at a time, which the compiler turns into vector instructions.
constexpr int chunk = Typeface::Bitmap::rowAlignment;

// Coverage over coverage. The quotient by 255 is exact for every product of two bytes, and needs no division.
std::uint8_t over(std::uint16_t upper, std::uint16_t lower) {
    constexpr int byteBits = CHAR_BIT;
    const auto product = static_cast<std::uint16_t>(upper * lower);
    const auto quotient = static_cast<std::uint16_t>((product + 1 + (product >> byteBits)) >> byteBits);
    return static_cast<std::uint8_t>(upper + lower - quotient);
}

Rect rectOf(int x, int y, int width, int height, float unit) {
    return {x * unit, y * unit, width * unit, height * unit};
}

} // namespace

std::size_t TextAtlas::KeyHash::operator()(const Key& key) const {
    constexpr int scaleBits = sizeof key.scale * CHAR_BIT;
    return (key.layout << scaleBits ^ std::bit_cast<std::uint32_t>(key.scale)) + static_cast<std::size_t>(key.look);
}

TextAtlas::Page::Page(GLint filter) : texture(makeTexture(pageSide, pageSide, GL_LUMINANCE_ALPHA, nullptr, filter)) {
    clear();
}

void TextAtlas::Page::clear() {
    stbrp_init_target(&packer, pageSide, pageSide, nodes.data(), static_cast<int>(nodes.size()));
}

void TextAtlas::beginFrame() {
    m_glyphs.trim();
    if (m_pages.size() <= 1)
        return;
    m_pages.resize(1);
    m_pages.front()->clear();
    m_texts.clear();
    m_strips.clear();
}

std::span<const TextAtlas::Strip> TextAtlas::find(const TextLayout& layout, float scale, Look look) {
    const auto [entry, isNew] = m_texts.try_emplace({layout.id(), scale, look});
    StripRange& range = entry->second;
    if (isNew) {
        range.first = m_strips.size();
        addStrips(layout, scale, look);
        range.count = m_strips.size() - range.first;
    }
    return std::span(m_strips).subspan(range.first, range.count);
}

void TextAtlas::addStrips(const TextLayout& layout, float scale, Look look) {
    for (auto rest = layout.glyphs(); !rest.empty();) {
        const Vec2 start = rest.front().pen;
        const auto end = std::ranges::find_if(rest, [&](const TextLayout::Glyph& glyph) {
            return glyph.pen.y != start.y || (glyph.pen.x - start.x) * scale > longestStrip;
        });
        gatherStamps(*layout.typeface(), {rest.begin(), end}, scale, look);
        if (!m_stamps.empty())
            addStrip(start.y);
        rest = {end, rest.end()};
    }
}

void TextAtlas::gatherStamps(Typeface& typeface, std::span<const TextLayout::Glyph> glyphs, float scale, Look look) {
    const auto pixelSize = static_cast<std::uint8_t>(std::lround(scale * Font::baseSize));
    m_stamps.clear();
    for (const TextLayout::Glyph& glyph : glyphs) {
        const auto phases = static_cast<int>(std::lround(glyph.pen.x * scale * GlyphCache::phaseCount));
        const int pen = phases / GlyphCache::phaseCount;
        const auto phase = static_cast<std::uint8_t>(phases % GlyphCache::phaseCount);
        const auto stamp = [&](bool outline, bool lit) {
            const Typeface::Bitmap& bitmap = m_glyphs.find(typeface, {glyph.index, pixelSize, phase, outline});
            if (!bitmap.coverage.empty())
                m_stamps.push_back({&bitmap, pen + bitmap.left, lit});
        };
        if (look != Look::Letters)
            stamp(true, look == Look::Outline);
        if (look != Look::Outline)
            stamp(false, true);
    }
}

void TextAtlas::addStrip(float baseline) {
    const Bounds bounds = boundsOfStamps();
    if (bounds.width > pageSide || bounds.height > pageSide)
        return;
    // The last chunk of the bottom row may reach past the strip.
    m_texels.assign(static_cast<std::size_t>(bounds.width) * bounds.height + chunk, {});
    for (const Stamp& stamp : m_stamps)
        press(stamp, bounds);

    const stbrp_rect cell = upload(bounds);
    const int width = bounds.width - 2 * rim;
    const int height = bounds.height - 2 * rim;
    m_strips.push_back({
        .texture = m_pages.back()->texture.name(),
        .baseline = baseline,
        .box = rectOf(bounds.left + rim, bounds.top - rim - height, width, height, 1),
        .texCoords = rectOf(cell.x + rim, cell.y + rim, width, height, 1.0f / pageSide),
    });
}

// With the rim.
TextAtlas::Bounds TextAtlas::boundsOfStamps() const {
    int left = std::numeric_limits<int>::max(), bottom = left;
    int right = std::numeric_limits<int>::min(), top = right;
    for (const Stamp& stamp : m_stamps) {
        left = std::min(left, stamp.left);
        right = std::max(right, stamp.left + stamp.bitmap->width);
        top = std::max(top, stamp.bitmap->top);
        bottom = std::min(bottom, stamp.bitmap->top - stamp.bitmap->height);
    }
    return {left - rim, top + rim, right - left + 2 * rim, top - bottom + 2 * rim};
}

// Black takes no light away, so every outline lies under every letter and none bites into its neighbour.
// A chunk that reaches past the glyph's width presses clear coverage there, which changes nothing.
void TextAtlas::press(const Stamp& stamp, const Bounds& bounds) {
    const Typeface::Bitmap& bitmap = *stamp.bitmap;
    const std::uint8_t light = stamp.lit ? UINT8_MAX : 0;
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* coverage = &bitmap.coverage[y * bitmap.pitch];
        Texel* row = &m_texels[(bounds.top - bitmap.top + y) * bounds.width + stamp.left - bounds.left];
        for (int x = 0; x < bitmap.width; x += chunk)
            pressChunk(coverage + x, row + x, light);
    }
}

// Works on copies, which cannot overlap, so that the loop needs no checks and becomes vector instructions.
void TextAtlas::pressChunk(const std::uint8_t* coverage, Texel* texels, std::uint8_t light) {
    std::array<std::uint8_t, chunk> covered{};
    std::array<Texel, chunk> below{};
    std::memcpy(covered.data(), coverage, sizeof covered);
    std::memcpy(below.data(), texels, sizeof below);
    for (int i = 0; i < chunk; ++i)
        below[i] = {over(covered[i] & light, below[i].luminance), over(covered[i], below[i].alpha)};
    std::memcpy(texels, below.data(), sizeof below);
}

stbrp_rect TextAtlas::upload(const Bounds& bounds) {
    stbrp_rect cell{};
    cell.w = bounds.width;
    cell.h = bounds.height;
    while (m_pages.empty() || !stbrp_pack_rects(&m_pages.back()->packer, &cell, 1))
        m_pages.push_back(std::make_unique<Page>(m_filter));

    glBindTexture(GL_TEXTURE_2D, m_pages.back()->texture.name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, sizeof(Texel));
    glTexSubImage2D(GL_TEXTURE_2D, 0, cell.x, cell.y, cell.w, cell.h, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    m_texels.data());
    return cell;
}

} // namespace rt
