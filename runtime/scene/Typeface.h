#pragma once

#include "runtime/Bytes.h"

#include <memory>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StrokerRec_;

namespace rt {

// One face of a font file.
class Typeface {
public:
    struct GlyphStyle {
        int pixelSize = 0;
        float outlineWidth = 0; // above 0, the glyph is grown by this many pixels all round
        float shift = 0;        // to the right, a fraction of a pixel
    };

    struct Bitmap {
        // Rows are padded to whole chunks of this many columns, so that they can be combined a chunk at a time.
        static constexpr int rowAlignment = 16;

        int left = 0; // from the pen
        int top = 0;  // above the baseline
        int width = 0;
        int height = 0;
        int pitch = 0;  // from one row to the next: the width rounded up to the alignment
        Bytes coverage; // row by row from the top; the columns past the width are clear
    };

    // A file without that face gives its first.
    Typeface(std::shared_ptr<const Bytes> file, int faceIndex);

    // If not, nothing else may be asked of it.
    bool isOpen() const { return m_face != nullptr; }
    // Never shared by two typefaces.
    std::uint32_t id() const { return m_id; }

    std::uint32_t glyphIndex(char32_t character) const;
    // As a share of the font size.
    float advance(std::uint32_t glyph) const;
    // Empty for a blank or damaged glyph.
    Bitmap rasterise(std::uint32_t glyph, const GlyphStyle& style);

private:
    struct Release {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
        void operator()(FT_StrokerRec_* stroker) const;
    };

    std::uint32_t m_id = 0;
    std::shared_ptr<const Bytes> m_file;
    std::unique_ptr<FT_LibraryRec_, Release> m_library;
    std::unique_ptr<FT_StrokerRec_, Release> m_stroker;
    std::unique_ptr<FT_FaceRec_, Release> m_face;
};

} // namespace rt
