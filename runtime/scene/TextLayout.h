#pragma once

#include "runtime/Geometry.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rt {

class Typeface;

// A text set in left-aligned lines at the font's base size. A Font makes it.
class TextLayout : public std::enable_shared_from_this<TextLayout> {
public:
    struct Glyph {
        std::uint32_t index = 0; // in the typeface
        Vec2 pen;                // on the baseline, from the text's top left, y down
    };

    // New for every text that is set, also when a layout lends its memory to another.
    std::uint64_t id() const { return m_id; }
    const std::string& text() const { return m_text; }
    float wrapWidth() const { return m_wrapWidth; }
    // The widest line by the lines' height. A line feed at the very end opens no line; an empty text is 0 by 0.
    Size size() const { return m_size; }
    int lineCount() const { return m_lineCount; }
    std::span<const Glyph> glyphs() const { return m_glyphs; }
    // Null when the font is missing; there are no glyphs then.
    const std::shared_ptr<Typeface>& typeface() const { return m_typeface; }

private:
    friend class Font;
    class Typesetter;

    void set(std::string_view text, float wrapWidth, const std::shared_ptr<Typeface>& typeface);
    void keepRoomFor(std::size_t characters);

    std::uint64_t m_id = 0;
    std::string m_text;
    float m_wrapWidth = 0;
    Size m_size;
    int m_lineCount = 0;
    std::vector<Glyph> m_glyphs;
    std::shared_ptr<Typeface> m_typeface;
};

} // namespace rt
