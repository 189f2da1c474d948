#pragma once

#include "runtime/render/GlObject.h"
#include "runtime/render/GlyphCache.h"
#include "runtime/scene/TextLayout.h"

#include <stb_rect_pack.h>

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace rt {

// Texts put together from their glyphs on first use, so that a line is one quad and covers no pixel twice.
// A frame that fills the page goes on with further pages, and the next frame starts afresh with one.
class TextAtlas {
public:
    // Letters and outline are white, to be tinted. A black outline stays black under any tint, so it needs no
    // picture of its own.
    enum class Look : std::uint8_t { Letters, Outline, LettersOnBlack };

    // A line, or a part of a very long one.
    struct Strip {
        GLuint texture = 0;
        float baseline = 0; // as in the layout
        Rect box;           // in pixels from where the baseline meets the text's left edge, y up
        Rect texCoords;
    };

    explicit TextAtlas(GLint filter) : m_filter(filter) {}

    void beginFrame();
    // Valid until the next call.
    std::span<const Strip> find(const TextLayout& layout, float scale, Look look);

private:
    static constexpr int pageSide = 2048;

    struct Key {
        std::uint64_t layout = 0;
        float scale = 0;
        Look look = Look::Letters;

        friend bool operator==(const Key&, const Key&) = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    struct StripRange {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    struct Page {
        explicit Page(GLint filter);
        void clear();

        GlTexture texture;
        stbrp_context packer{};
        std::array<stbrp_node, pageSide> nodes{};
    };

    // One glyph of the strip that is being put together.
    struct Stamp {
        const Typeface::Bitmap* bitmap = nullptr;
        int left = 0;
        bool lit = false; // otherwise black
    };

    // Whole pixels, y up.
    struct Bounds {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    struct Texel {
        std::uint8_t luminance = 0;
        std::uint8_t alpha = 0;
    };

    void addStrips(const TextLayout& layout, float scale, Look look);
    void gatherStamps(Typeface& typeface, std::span<const TextLayout::Glyph> glyphs, float scale, Look look);
    void addStrip(float baseline);
    Bounds boundsOfStamps() const;
    void press(const Stamp& stamp, const Bounds& bounds);
    static void pressChunk(const std::uint8_t* coverage, Texel* texels, std::uint8_t light);
    stbrp_rect upload(const Bounds& bounds);

    GLint m_filter = GL_LINEAR;
    GlyphCache m_glyphs;
    std::vector<std::unique_ptr<Page>> m_pages;
    std::unordered_map<Key, StripRange, KeyHash> m_texts;
    std::vector<Strip> m_strips;
    std::vector<Stamp> m_stamps;
    std::vector<Texel> m_texels;
};

} // namespace rt
