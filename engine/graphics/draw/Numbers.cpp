/*
 * Draws and measures numbers whose glyphs are frames of an animation row. Each character becomes a
 * frame number, GlyphRow measures and draws that frame, and the drawing methods work out where the
 * glyph centres go. drawNumberUnit, the short drawNumber and drawNumberZeroBase run from left to
 * right. The two longer drawNumber forms fill a DigitFormat and share drawFromRight, which adds
 * separators and an extra mark. With spacing and height both unset, those drawNumber forms use the
 * glyphs' own sizes.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/core/VXInteger.h"
#include "engine/graphics/VXAnimationInfo.h"
#include "runtime/ContentMisses.h"

namespace {

constexpr int unset = VXGraphics::unset;
constexpr int digitsPerGroup = 3;

constexpr int noFrame = -1;
constexpr int zeroFrame = 0;
constexpr int pointFrame = 10;
constexpr int firstUnitFrame = 11;
constexpr std::string_view unitLetters = "KMBT";

// '7' gives 7, a point or comma 10, and K, M, B and T give 11 to 14. Characters below '0', such as
// a minus sign, give noFrame.
int frameOf(char character) {
    if (character == '.' || character == ',')
        return pointFrame;
    if (const auto unit = unitLetters.find(character); unit != std::string_view::npos)
        return firstUnitFrame + static_cast<int>(unit);
    return std::max(static_cast<unsigned char>(character) - '0', noFrame);
}

// A row with one frame for each glyph. A glyph is as large as its frame's first area and is placed by its centre.
class GlyphRow {
public:
    // Measured widths are multiplied by `widthFactor` on top of the animation size.
    GlyphRow(VXGraphics& graphics, VXAnimationInfo* ani, int row, float widthFactor = 1)
        : m_graphics(graphics), m_ani(ani), m_row(row), m_widthFactor(widthFactor) {}

    float size() const { return m_graphics.m_aniState.size; }

    float width(int frame) const {
        // Measured from the first area of the frame, scaled by the current animation size each
        // time, so a change of size between measuring and drawing would shift the text.
        const AREAINFO* box = boxOf(frame);
        return box ? (box->x2 - box->x1) * size() * m_widthFactor : missingSize;
    }

    float height(int frame) const {
        const AREAINFO* box = boxOf(frame);
        return box ? (box->y2 - box->y1) * size() : missingSize;
    }

    float width(std::string_view text) const {
        float sum = 0;
        for (const char character : text)
            sum += width(frameOf(character));
        return sum;
    }

    void draw(int frame, float x, float y) const {
        // noFrame is skipped without a report, as is everything while the animation is not loaded.
        if (boxOf(frame))
            m_graphics.drawAniOneFrame(m_ani, x, y, m_row, frame, nullptr);
        else if (m_ani && m_ani->loaded && frame != noFrame)
            rt::contentMiss("glyph {} in row {} of animation {}", frame, m_row, m_ani->name);
    }

private:
    // A missing glyph measures -1 and not 0, and that value enters the sums of widths like any
    // other.
    static constexpr float missingSize = -1;

    const AREAINFO* boxOf(int frame) const {
        const ANIFRAME* glyph = m_ani ? m_ani->findFrame(m_row, frame) : nullptr;
        return glyph && !glyph->areas.empty() ? &glyph->areas.front() : nullptr;
    }

    VXGraphics& m_graphics;
    VXAnimationInfo* m_ani;
    int m_row;
    float m_widthFactor;
};

// The y of the glyphs' centres.
float lineY(float y, float height, Align align) {
    // With y 100 and height 40, the centres lie at 120 for the Start place, 100 for Middle and 80
    // for End.
    return y + height / 2 - VXGraphics::GetVerAlign(height, align);
}

// How a number that is drawn from the right is spaced and grouped.
struct DigitFormat {
    int spacing = unset;
    int height = unset;
    int separator = unset;
    int extra = unset;
    int count = 0;
    int period = 0;            // digits between separators; 0 for none
    int countedSeparators = 0; // how many the width allows for, which is not always how many are drawn

    bool isMeasured() const { return spacing == unset && height == unset; }
    // Digits are counted from the right, so a period of 3 puts separators before digits 3 and 6
    // and none at the right end. The period is tested before it divides.
    bool separatorBefore(int digit) const { return separator != unset && digit > 0 && period && digit % period == 0; }
    float markWidth(const GlyphRow& glyphs, int frame) const {
        return isMeasured() ? glyphs.width(frame) : static_cast<float>(spacing);
    }
};

int lengthOf(std::string_view text) {
    return static_cast<int>(text.size());
}

// Leading zeros stand in for the digits that the text lacks.
int frameAt(std::string_view text, int index) {
    // Covers both sides of the text: for "42", index -1 and index 2 both give the zero glyph.
    return index >= 0 && index < lengthOf(text) ? frameOf(text[index]) : zeroFrame;
}

rt::Size measureDigits(const GlyphRow& glyphs, std::string_view text, const DigitFormat& format) {
    rt::Size size;
    if (format.isMeasured()) {
        // The missing digits are counted at the end here but drawn in front. The sum is the same:
        // "42" with a count of 4 measures 4, 2, 0, 0 and draws 0, 0, 4, 2.
        for (int i = 0; i < format.count; ++i)
            size.width += glyphs.width(frameAt(text, i));
        size.height = glyphs.height(format.count > 0 ? frameAt(text, format.count - 1) : noFrame);
    } else {
        size.width = format.spacing != unset ? static_cast<float>(format.count * format.spacing) : 0;
        size.height = format.height != unset ? static_cast<float>(format.height) * glyphs.size() : 0;
    }
    // Marks are added to the width so that the alignment includes them, using the same markWidth
    // as the drawing does.
    if (format.separator != unset)
        size.width += static_cast<float>(format.countedSeparators) * format.markWidth(glyphs, format.separator);
    if (format.extra != unset)
        size.width += format.markWidth(glyphs, format.extra);
    return size;
}

// Halves are whole pixels, and so 0 for an unset value.
rt::Vec2 halfCell(int spacing, int height) {
    return {static_cast<float>(spacing / 2), static_cast<float>(height / 2)};
}

int drawFromRight(const GlyphRow& glyphs, rt::Vec2 point, std::string_view text, Align align,
                  const DigitFormat& format) {
    const rt::Size size = measureDigits(glyphs, text, format);
    point = point + halfCell(format.spacing, format.height);
    const float y = lineY(point.y, size.height, align);
    // The pen starts at the right edge of the aligned block and moves left.
    float pen = point.x - VXGraphics::GetHorAlign(size.width, align) + size.width;
    const auto put = [&](int frame, float advance) {
        // Glyphs are placed by their centre, so each is drawn half its advance to the left of the
        // pen.
        glyphs.draw(frame, pen - advance / 2, y);
        pen -= advance;
    };

    // The extra mark is the rightmost glyph, so it has to be drawn before any digit.
    if (format.extra != unset)
        put(format.extra, format.markWidth(glyphs, format.extra));
    // The result is the right end of the digits, to the left of the extra mark, cut to a whole
    // pixel.
    const int rightEnd = static_cast<int>(pen);
    for (int digit = 0; digit < format.count; ++digit) {
        // "1234567" with a period of 3 draws 7, 6, 5, a separator, 4, 3, 2, a separator and 1.
        if (format.separatorBefore(digit))
            put(format.separator, format.markWidth(glyphs, format.separator));
        const int frame = frameAt(text, lengthOf(text) - 1 - digit);
        put(frame, format.spacing != unset ? static_cast<float>(format.spacing) : glyphs.width(frame));
    }
    return rightEnd;
}

} // namespace

// Draws from the left with each glyph's own width and returns the total width cut to an int. The
// value is read without a check, so it must not be null.
int VXGraphics::drawNumberUnit(float x, float y, const VXInteger* value, Align align, VXAnimationInfo* ani, int row) {
    const GlyphRow glyphs(*this, ani, row);
    const std::string_view text = value->displayText();
    const float width = glyphs.width(text);
    // The zero glyph sets the height for the whole text, so the line does not shift with the
    // digits shown.
    const float centerY = lineY(y, glyphs.height(zeroFrame), align);
    float pen = x - GetHorAlign(width, align);
    for (const char character : text) {
        const int frame = frameOf(character);
        glyphs.draw(frame, pen + glyphs.width(frame) / 2, centerY);
        pen += glyphs.width(frame);
    }
    return static_cast<int>(width);
}

// Uses the same widths and the same zero glyph as drawNumberUnit, so the size matches what that
// method draws.
rt::Size VXGraphics::measureNumberUnit(const VXInteger& value, VXAnimationInfo* ani, int row) {
    const GlyphRow glyphs(*this, ani, row);
    return {glyphs.width(value.displayText()), glyphs.height(zeroFrame)};
}

int VXGraphics::drawNumber(float x, float y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row,
                           int spacing, int height) {
    // This form applies the animation size twice to what it measures.
    const GlyphRow glyphs(*this, ani, row, m_aniState.size);
    const std::string text = value.str();
    const bool measured = spacing == unset && height == unset;
    const rt::Size size = measured ? rt::Size{glyphs.width(text), glyphs.height(frameOf(text.back())) * m_aniState.size}
                                   : rt::Size{static_cast<float>(lengthOf(text) * spacing), static_cast<float>(height)};
    // Here pen is the centre of a glyph. With x 100, spacing 20, "250" and the Middle place, the
    // width is 60 and the digits lie at 80, 100 and 120. In the measured case halfCell adds
    // nothing.
    rt::Vec2 pen = rt::Vec2{x, y} + halfCell(spacing, height) -
                   rt::Vec2{GetHorAlign(size.width, align), GetVerAlign(size.height, align)};
    // The returned value is the first digit's centre, not its left edge.
    const int firstDigit = static_cast<int>(pen.x);
    for (const char character : text) {
        glyphs.draw(frameOf(character), pen.x, pen.y);
        pen.x += measured ? glyphs.width(frameOf(character)) : static_cast<float>(spacing);
    }
    return firstDigit;
}

int VXGraphics::drawNumber(float x, float y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row,
                           int spacing, int height, int separator, int extra, int count) {
    const std::string text = value.str();
    // An unset count means as many digits as the text has. A larger one pads with zeros in front.
    DigitFormat format{spacing, height, separator, extra, count == unset ? lengthOf(text) : count, digitsPerGroup};
    // Measured text reserves room for one separator, whatever its length. With fixed spacing
    // "123456" reserves two, though only one is drawn.
    format.countedSeparators = format.isMeasured() ? 1 : lengthOf(text) / digitsPerGroup;
    return drawFromRight(GlyphRow(*this, ani, row), {x, y}, text, align, format);
}

int VXGraphics::drawNumber(float x, float y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row,
                           int spacing, int height, int separator, int extra, int count, int period) {
    const std::string text = value.str();
    DigitFormat format{spacing, height, separator, extra, count == unset ? lengthOf(text) : count, period};
    // Based on the digit count, not on the text's length, and guarded because a period of 0 means
    // no separators.
    format.countedSeparators = period != 0 ? format.count / period : 0;
    // This form applies the animation size twice to the widths.
    return drawFromRight(GlyphRow(*this, ani, row, m_aniState.size), {x, y}, text, align, format);
}

int VXGraphics::drawNumberZeroBase(int x, int y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row,
                                   int spacing, int height, int count, bool pad) {
    const GlyphRow glyphs(*this, ani, row);
    const std::string text = value.str();
    const int width = spacing * (pad ? count : lengthOf(text));
    // A text longer than count gets no zeros and is still drawn in full, but the alignment then
    // uses the width of count digits.
    const int zeros = pad ? std::max(count - lengthOf(text), 0) : 0;
    // Whole-pixel arithmetic throughout. For "42" padded to 5 with spacing 10, x 100 and the Start
    // place, the glyphs lie at 105, 115, 125, 135 and 145.
    const int left = x + spacing / 2 - static_cast<int>(GetHorAlign(static_cast<float>(width), align));
    const int centerY = y + height / 2 - static_cast<int>(GetVerAlign(static_cast<float>(height), align));
    // While i is below zeros the index is negative, and frameAt turns that into the zero glyph.
    for (int i = 0; i < zeros + lengthOf(text); ++i)
        glyphs.draw(frameAt(text, i - zeros), static_cast<float>(left + i * spacing), static_cast<float>(centerY));
    // The centre of the first digit after the padding, 135 in the example above.
    return left + zeros * spacing;
}
