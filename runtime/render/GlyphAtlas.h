#pragma once

#include "runtime/Geometry.h"
#include "runtime/render/GlObject.h"
#include "runtime/scene/Typeface.h"

#include <stb_rect_pack.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

// White glyphs, rasterised on first use at the size they are shown at.
// A frame that fills the page goes on with further pages, and the next frame starts afresh with one.
class GlyphAtlas {
public:
    static constexpr int pageSide = 2048;
    // The places within a pixel that a glyph can start at.
    static constexpr int phaseCount = 2;

    struct Key {
        std::uint32_t glyph = 0;
        std::uint8_t pixelSize = 0;
        std::uint8_t phase = 0;
        bool outline = false;
    };

    struct Glyph {
        GLuint texture = 0; // 0 for a blank glyph
        Rect box;           // in pixels from the pen, y up
        Rect texCoords;
    };

    explicit GlyphAtlas(GLint filter) : m_filter(filter) {}

    void beginFrame();
    const Glyph& find(Typeface& typeface, Key key);

private:
    struct Page {
        explicit Page(GLint filter);

        GlTexture texture;
        stbrp_context packer{};
        std::array<stbrp_node, pageSide> nodes{};
    };

    Glyph add(const Typeface::Bitmap& bitmap);
    bool place(stbrp_rect& cell);

    GLint m_filter = GL_LINEAR;
    std::vector<std::unique_ptr<Page>> m_pages;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
};

} // namespace rt
