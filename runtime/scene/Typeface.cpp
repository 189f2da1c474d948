/*
 * Opens a font from memory with FreeType, measures its glyphs without scaling and renders them to
 * coverage bitmaps. The constructor sets up library, stroker and face in turn, and a failure at
 * any step leaves the face null, which isOpen reports. Rendering loads an outline at a pixel size,
 * grows it if asked, shifts it and copies the result. It changes the face's size and the one
 * stroker, so calls on one typeface must not overlap.
 */
#include "runtime/scene/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <atomic>
#include <cmath>

namespace rt {

namespace {

std::atomic<std::uint32_t> typefacesMade = 0;

// FreeType counts in 64ths of a pixel: a shift of 0.25 becomes 16.
FT_Pos toSubpixels(float pixels) {
    constexpr float subpixelsPerPixel = 64;
    return std::lround(pixels * subpixelsPerPixel);
}

// FreeType replaces a glyph in place as it transforms it.
struct OwnedGlyph {
    OwnedGlyph() = default;
    OwnedGlyph(const OwnedGlyph&) = delete;
    OwnedGlyph& operator=(const OwnedGlyph&) = delete;
    // Frees the glyph on every way out of rasterise; FreeType ignores null.
    ~OwnedGlyph() { FT_Done_Glyph(handle); }

    FT_Glyph handle = nullptr;
};

Typeface::Bitmap copyOf(const FT_BitmapGlyphRec& glyph) {
    constexpr int alignment = Typeface::Bitmap::rowAlignment;
    const FT_Bitmap& source = glyph.bitmap;
    const auto width = static_cast<int>(source.width);
    const auto height = static_cast<int>(source.rows);
    // Rounds up to a multiple of 16: a width of 17 gives 32, and 0 stays 0.
    const int pitch = (width + alignment - 1) / alignment * alignment;
    Typeface::Bitmap bitmap{glyph.left, glyph.top, width, height, pitch, {}};
    bitmap.coverage.resize(std::size_t(pitch) * height);
    for (int row = 0; row < height; ++row) {
        // The source has its own row pitch, so rows are copied one by one.
        const std::uint8_t* first = source.buffer + row * source.pitch;
        std::copy(first, first + width, bitmap.coverage.begin() + row * pitch);
    }
    return bitmap;
}

} // namespace

Typeface::Typeface(std::shared_ptr<const Bytes> file, int faceIndex) : m_id(++typefacesMade), m_file(std::move(file)) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return;
    m_library.reset(library);

    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker))
        return;
    m_stroker.reset(stroker);

    // The second round opens face 0 only if the asked one failed. FreeType reads from these bytes
    // without copying them, so m_file must outlive the face.
    for (const int index : {faceIndex, 0}) {
        FT_Face face = nullptr;
        if (!m_face && !FT_New_Memory_Face(library, m_file->data(), static_cast<FT_Long>(m_file->size()), index, &face))
            m_face.reset(face);
    }
    if (m_face && !FT_IS_SCALABLE(m_face))
        m_face.reset();
}

std::uint32_t Typeface::glyphIndex(char32_t character) const {
    return FT_Get_Char_Index(m_face.get(), character);
}

float Typeface::advance(std::uint32_t glyph) const {
    FT_Fixed units = 0;
    // In font units, so the size last set for rendering has no effect: 1024 of 2048 units give
    // 0.5.
    FT_Get_Advance(m_face.get(), glyph, FT_LOAD_NO_SCALE, &units);
    return static_cast<float>(units) / m_face->units_per_EM;
}

Typeface::Bitmap Typeface::rasterise(std::uint32_t glyph, const GlyphStyle& style) {
    OwnedGlyph shape;
    // Light hinting sharpens horizontal strokes and leaves the widths as they were measured.
    if (FT_Set_Pixel_Sizes(m_face.get(), 0, style.pixelSize) ||
        FT_Load_Glyph(m_face.get(), glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) ||
        FT_Get_Glyph(m_face->glyph, &shape.handle))
        return {};
    if (style.outlineWidth > 0) {
        FT_Stroker_Set(m_stroker.get(), toSubpixels(style.outlineWidth), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        if (FT_Glyph_StrokeBorder(&shape.handle, m_stroker.get(), /*inside=*/false, /*destroy=*/true))
            return {};
    }
    FT_Vector origin{toSubpixels(style.shift), 0};
    if (FT_Glyph_To_Bitmap(&shape.handle, FT_RENDER_MODE_NORMAL, &origin, /*destroy=*/true))
        return {};
    return copyOf(*reinterpret_cast<FT_BitmapGlyph>(shape.handle));
}

void Typeface::Release::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

void Typeface::Release::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

void Typeface::Release::operator()(FT_StrokerRec_* stroker) const {
    FT_Stroker_Done(stroker);
}

} // namespace rt
