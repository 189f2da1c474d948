#include "runtime/scene/TextLayout.h"

#include "runtime/Utf8.h"
#include "runtime/scene/Font.h"
#include "runtime/scene/Typeface.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

namespace rt {

namespace {

std::atomic<std::uint64_t> textsSet = 0;

// Removes the first character from UTF-8 text. A stretch of malformed bytes reads as one replacement character.
char32_t takeCharacter(std::string_view& text) {
    const utf8::Decoded decoded = utf8::decodeFront(text);
    text.remove_prefix(decoded.length);
    if (!decoded.valid) {
        for (utf8::Decoded next; !text.empty() && !(next = utf8::decodeFront(text)).valid;)
            text.remove_prefix(next.length);
    }
    return decoded.character;
}

bool isAnyOf(std::u32string_view characters, char32_t character) {
    return characters.find(character) != std::u32string_view::npos;
}

// The line feed, and the line and paragraph separators that some texts from elsewhere use instead.
bool isLineBreak(char32_t character) {
    return isAnyOf(U"\n\u2028\u2029", character);
}

bool isSpace(char32_t character) {
    return isAnyOf(U" \t\u3000", character);
}

// Chinese and Japanese, but not Korean, which has spaces between its words.
bool isWrittenWithoutSpaces(char32_t character) {
    struct Block {
        char32_t first, last;
    };
    constexpr Block radicalsAndKana{0x2E80, 0x312F}, ideographs{0x31F0, 0x9FFF}, compatibility{0xF900, 0xFAFF},
        fullWidth{0xFF00, 0xFF9F}, rareIdeographs{0x20000, 0x3FFFF};
    return std::ranges::any_of(std::array{radicalsAndKana, ideographs, compatibility, fullWidth, rareIdeographs},
                               [&](Block block) { return character >= block.first && character <= block.last; });
}

bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view neverFirst =
        U",.!?:;%)]、。，．！？：；％）］」』】》〉”…・ー～々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    constexpr std::u32string_view neverLast = U"([（［「『【《〈“";
    if (isSpace(before))
        return true;
    const bool afterHyphen = before == U'-' && after >= U'A';
    if (!afterHyphen && !isWrittenWithoutSpaces(before) && !isWrittenWithoutSpaces(after))
        return false;
    return !isAnyOf(neverFirst, after) && !isAnyOf(neverLast, before);
}

} // namespace

// Fills a layout character by character, wrapping greedily. A word wider than a line is broken where it must be.
class TextLayout::Typesetter {
public:
    explicit Typesetter(TextLayout& layout) : m_layout(layout) {}

    void add(char32_t character) {
        if (utf8::isDefaultIgnorable(character))
            return;
        if (isLineBreak(character))
            endLine();
        else if (isSpace(character))
            m_penX += advanceOf(m_layout.m_typeface->glyphIndex(character == U'\t' ? U' ' : character));
        else if (character > U' ')
            addGlyph(character);
        m_previous = character;
    }

    void finish() {
        if (m_previous != U'\n')
            endLine();
        m_layout.m_size.height = static_cast<float>(m_layout.m_lineCount) * Font::lineHeight;
    }

private:
    // A place where the current line may end.
    struct Break {
        std::size_t firstGlyph = 0; // of what would go to the next line
        float penX = 0;
        float lineWidth = 0; // without the spaces before the break
    };

    float advanceOf(std::uint32_t glyph) const { return m_layout.m_typeface->advance(glyph) * Font::baseSize; }
    float baseline() const { return Font::firstBaseline + static_cast<float>(m_layout.m_lineCount) * Font::lineHeight; }
    Break here() const { return {m_layout.m_glyphs.size(), m_penX, m_inkWidth}; }

    bool overflows(float advance) const {
        // Keeps a text on one line when it is wrapped at its own, rescaled width.
        constexpr float tolerance = 0.01f;
        return m_layout.m_wrapWidth > 0 && m_inkWidth > 0 && m_penX + advance > m_layout.m_wrapWidth + tolerance;
    }

    // The typeface's own glyph; a replacement character that it lacks shows as a question mark, not as a box.
    std::uint32_t glyphOf(char32_t character) const {
        const std::uint32_t glyph = m_layout.m_typeface->glyphIndex(character);
        constexpr std::uint32_t missing = 0;
        return glyph == missing && character == utf8::replacement ? m_layout.m_typeface->glyphIndex(U'?') : glyph;
    }

    void addGlyph(char32_t character) {
        const std::uint32_t glyph = glyphOf(character);
        const float advance = advanceOf(glyph);
        if (m_inkWidth > 0 && mayBreakBetween(m_previous, character))
            m_break = here();
        while (overflows(advance))
            breakAt(m_break.value_or(here()));
        m_layout.m_glyphs.push_back({glyph, {m_penX, baseline()}});
        m_penX += advance;
        m_inkWidth = m_penX;
    }

    void endLine() {
        const float width = m_layout.m_wrapWidth > 0 ? std::min(m_penX, m_layout.m_wrapWidth) : m_penX;
        breakAt({m_layout.m_glyphs.size(), m_penX, std::max(width, m_inkWidth)});
    }

    void breakAt(Break place) {
        m_layout.m_size.width = std::max(m_layout.m_size.width, place.lineWidth);
        ++m_layout.m_lineCount;
        for (Glyph& glyph : std::span(m_layout.m_glyphs).subspan(place.firstGlyph))
            glyph.pen = {glyph.pen.x - place.penX, baseline()};
        m_penX -= place.penX;
        m_inkWidth = std::max(m_inkWidth - place.penX, 0.0f);
        m_break.reset();
    }

    TextLayout& m_layout;
    float m_penX = 0;
    float m_inkWidth = 0; // the pen after the line's last glyph
    char32_t m_previous = U'\n';
    std::optional<Break> m_break;
};

void TextLayout::set(std::string_view text, float wrapWidth, const std::shared_ptr<Typeface>& typeface) {
    m_id = ++textsSet;
    m_text = text;
    m_wrapWidth = wrapWidth;
    m_typeface = typeface;
    m_size = {};
    m_lineCount = 0;
    m_glyphs.clear();
    if (!typeface)
        return;

    m_glyphs.reserve(text.size());
    Typesetter typesetter(*this);
    for (std::string_view rest = m_text; !rest.empty();)
        typesetter.add(takeCharacter(rest));
    typesetter.finish();
}

void TextLayout::keepRoomFor(std::size_t characters) {
    m_text.reserve(characters);
    m_glyphs.reserve(characters);
}

} // namespace rt
