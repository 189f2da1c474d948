/*
 * Measures text, lays it out and submits it as labels at the current font size, colour and alpha.
 * Text without tags becomes one label; text with tags is walked piece by piece, with a pen that
 * moves on by the size of what was drawn. Measuring and drawing both go through layOut, which
 * writes the scaled size to m_labelSizes at m_labelCount, so a measurement overwrites that entry
 * too.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/ScopedState.h"
#include "engine/graphics/TextMarkup.h"
#include "runtime/scene/Font.h"

namespace {

constexpr float largeFactor = 3.5f;
// From a label's top to the middle of its first line, at font size 1.
constexpr float firstLineMiddle = 32;

constexpr float marqueeGap = 50;   // between the two copies, at font size 1
constexpr float marqueeSpeed = 40; // pixels per second
constexpr float marqueeRestSeconds = 5;

float sizeFor(const FontState& font, bool large) {
    return large ? font.size * largeFactor : font.size;
}

rt::Size scaled(rt::Size size, float factor) {
    return {size.width * factor, size.height * factor};
}

rt::Color grayOf(rt::Color color) {
    // The plain mean of the three components: 255, 0, 0 becomes level 85. The sum is formed as an
    // int, so it cannot overflow a byte.
    const auto level = static_cast<std::uint8_t>((color.r + color.g + color.b) / 3);
    return {level, level, level, color.a};
}

} // namespace

void VXGraphics::fntSetOutLine(bool on, int rgb) {
    m_font.outlined = on;
    m_font.outlineColor = rgb::unpack(rgb);
}

void VXGraphics::fntReset() {
    // Only the line width survives; size and outline colour return to the defaults of FontState.
    m_font = {.lineWidth = m_font.lineWidth, .outlined = false};
}

void VXGraphics::drawString(float x, float y, std::string_view text, Align align, bool large, const VXAnimationInfo*) {
    if (!canLayOutText())
        return;
    const ScopedValue<float> size(m_font.size, sizeFor(m_font, large));
    // Tagged text is walked even with drawing disabled, so its colour tags still take effect;
    // drawTFTString then draws nothing and returns an empty size.
    if (markup::hasTags(text))
        drawTaggedString(x, y, text, align);
    else if (m_drawEnabled)
        drawPlainString(x, y, text, align);
}

void VXGraphics::drawPlainString(float x, float y, std::string_view text, Align align) {
    const auto layout = layOut(text, m_font.lineWidth);
    // Reads the entry that layOut has just written, so nothing may change m_labelCount between the
    // two lines.
    const auto [width, height] = m_labelSizes[m_labelCount];
    // drawLabel takes the horizontal middle of the text, hence half the width on top of the left
    // edge.
    drawLabel(*layout, x - GetHorAlign(width, align) + width / 2, y - GetVerAlign(height, align) + height / 2);
}

void VXGraphics::drawTaggedString(float x, float y, std::string_view text, Align align) {
    const auto [width, height] = getStringLen(text);
    const auto lineBreaks = static_cast<float>(std::ranges::count(text, '\n'));
    const float lineHeight = height / (lineBreaks + 1);
    const float left = x - GetHorAlign(width, align);
    // The pen starts at the middle of the first line. With two line breaks and a height of 96, a
    // line is 32 high and the pen starts 2 * 32 / 2 = 32 above the middle of the block.
    rt::Vec2 pen{left, y - (GetVerAlign(height, align) - height / 2) - lineBreaks * lineHeight / 2};

    while (const auto piece = markup::takePiece(text)) {
        switch (piece->kind) {
        case markup::PieceKind::Color:
            // One colour is remembered, not a stack: after two colour tags in a row, the end of
            // the colour returns to that of the first tag.
            m_colorBeforeTag = m_color;
            setColor(markup::colorOf(*piece));
            break;
        case markup::PieceKind::EndOfColor: setColor(m_colorBeforeTag.r, m_colorBeforeTag.g, m_colorBeforeTag.b); break;
        case markup::PieceKind::LineBreak: pen = {left, pen.y + drawTFTString(piece->text, left, pen.y).height}; break;
        case markup::PieceKind::Text:
            // The label is placed by its middle, half a width past the pen, and the pen then moves
            // on by the full width.
            pen.x += drawTFTString(piece->text, pen.x + measure(piece->text).width / 2, pen.y).width;
            break;
        }
    }
}

rt::Size VXGraphics::drawTFTString(std::string_view text, float x, float y) {
    if (!m_drawEnabled || !canLayOutText())
        return {};
    const auto layout = layOut(text, 0);
    drawLabel(*layout, x, y);
    return scaled(layout->size(), m_font.size);
}

void VXGraphics::drawLabel(const rt::TextLayout& layout, float x, float y) {
    const rt::Color color{m_color.r, m_color.g, m_color.b, m_alpha.byte};
    // The outline takes the text's alpha so that both fade together.
    m_font.outlineColor.a = color.a;
    submit(rt::Label{.layout = &layout,
                     .position = toScene(x, y - firstLineMiddle * m_font.size),
                     .scale = m_font.size,
                     .color = m_aniState.shader == Shader::Gray ? grayOf(color) : color,
                     .outlineColor = m_font.outlineColor,
                     .outlined = m_font.outlined});
}

// Draws text in a box of the given width and scrolls it if it is too wide. The caller keeps offset
// between frames; the result is true once the text has rested long enough or has gone by.
bool VXGraphics::drawMovingString(float x, float y, float width, std::string_view text, float& offset, Align align,
                                  bool) {
    if (m_font.size <= 0)
        return true;
    const float textWidth = getStringLen(text).width;
    // Text that fits stands still and offset serves as a clock: starting from 0, it gives true
    // after more than 5 seconds, and goes on doing so until the caller resets it.
    if (textWidth <= width) {
        drawString(x, y, text, align);
        offset -= m_frameTime;
        return offset < -marqueeRestSeconds;
    }

    const float gap = marqueeGap * m_font.size;
    const bool goneBy = offset < width / 2 - 2 * textWidth;
    // The jump puts the first copy where the second one was, so it is not seen. At font size 1,
    // width 200 and text width 300, the limit is -500: the copies then start at -400 and -50 from
    // the box's left edge, and the new offset of -150 starts the first at -50.
    if (goneBy)
        offset = width / 2 - textWidth + gap;
    const float boxLeft = x - GetHorAlign(width, align);
    const float start = boxLeft + width / 2 + offset;
    // The clip is a square centred on y, as tall as the box is wide. It must stay in force until
    // both copies are drawn.
    setClip2(boxLeft, y - width / 2, width, width);
    drawString(start, y, text, Align::MiddleLeft);
    drawString(start + textWidth + gap, y, text, Align::MiddleLeft);
    recoverClip();
    offset -= marqueeSpeed * m_frameTime;
    return goneBy;
}

rt::Size VXGraphics::getStringLen(std::string_view text, bool large) {
    const ScopedValue<float> size(m_font.size, sizeFor(m_font, large));
    if (!markup::hasTags(text))
        return measure(text);
    markup::stripTags(text, m_untaggedText);
    return measure(m_untaggedText);
}

rt::Size VXGraphics::getNaturalStringSize(std::string_view text) {
    // Measures at font size 1 whatever the current size is, so callers can scale the result
    // themselves.
    const ScopedFont natural(this, 1);
    return measure(text);
}

rt::Size VXGraphics::getStringSize(int label) const {
    return label >= 0 && label < maxLabels ? m_labelSizes[label] : rt::Size{};
}

rt::Size VXGraphics::getWrappedStringSize(std::string_view text) {
    return canLayOutText() ? scaled(layOut(text, m_font.lineWidth)->size(), m_font.size) : rt::Size{};
}

rt::Size VXGraphics::measure(std::string_view text) {
    return canLayOutText() ? scaled(layOut(text, 0)->size(), m_font.size) : rt::Size{};
}

std::shared_ptr<const rt::TextLayout> VXGraphics::layOut(std::string_view text, float lineWidth) {
    // Layouts are made at font size 1, so the wrapping width is divided by the size and the result
    // multiplied by it: 300 pixels at size 2 wrap at 150.
    auto layout = m_typeface->layout(text, lineWidth / m_font.size);
    m_labelSizes[m_labelCount] = scaled(layout->size(), m_font.size);
    return layout;
}

std::uint64_t VXGraphics::textsSet() const {
    return m_typeface ? m_typeface->textsSet() : 0;
}
