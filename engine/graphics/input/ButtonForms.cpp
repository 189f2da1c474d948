/*
 * Draws buttons and registers their hit areas in the same call, so that the look can follow the
 * state of the button that registration returns. The drawn forms cut the point to whole pixels,
 * work out a rectangle, apply the optional on-screen test, register, and then draw the idle or the
 * pressed look. A null button means that nothing was registered; it is drawn as idle. The empty
 * forms register an area and draw at most the notice marker.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/ScopedState.h"
#include "engine/graphics/VXAnimationInfo.h"

#include <cmath>

namespace {

constexpr int firstFrame = 0;
constexpr int noticeMarkerRow = 53;
constexpr float timedLookSeconds = 0.5f;
constexpr rt::Size textBoxPadding{30, 20};
constexpr float textBoxScale = 2;

rt::Vec2 wholePixels(rt::Vec2 point) {
    return {std::trunc(point.x), std::trunc(point.y)};
}

const AREAINFO* firstArea(const VXAnimationInfo* ani, int row, int frame) {
    // hasArea is asked first, so that the frame and its first area exist when they are read.
    return ani && ani->hasArea(row, frame, 0) ? &ani->findFrame(row, frame)->areas.front() : nullptr;
}

// Inside out, so that nothing hits it.
rt::Rect deadRect(rt::Vec2 point) {
    return {point.x - 1, point.y - 1, -1, -1};
}

rt::Rect placed(const rt::Rect& area, rt::Vec2 point, float size) {
    // Each value is cut separately: at size 1.5, an area at 5 with width 11, placed at point 10,
    // starts at 17 (from 17.5) and is 16 wide (from 16.5).
    return {std::trunc(point.x + area.x * size), std::trunc(point.y + area.y * size), std::trunc(area.width * size),
            std::trunc(area.height * size)};
}

rt::Rect hitRect(const VXAnimationInfo* ani, int row, int frame, rt::Vec2 point, float size) {
    const AREAINFO* area = firstArea(ani, row, frame);
    // The area holds two opposite corners, which become a position and a size here. Art without an
    // area gets the dead rectangle: the button can still be registered and drawn, but not hit.
    return area ? placed({area->x1, area->y1, area->x2 - area->x1, area->y2 - area->y1}, point, size) : deadRect(point);
}

rt::Vec2 topRight(const rt::Rect& area) {
    return {area.x + area.width, area.y};
}

// For art that is centred on its origin.
rt::Vec2 topRightAround(rt::Vec2 center, const rt::Rect& area) {
    // Up is negative y. An area of 31 by 21 moves the point by 15 to the right and 10 up.
    return center + wholePixels({area.width / 2, -area.height / 2});
}

bool failsOnScreenTest(const VXGraphics& g, const rt::Rect& area, const ButtonOptions& options) {
    // An area that is even partly outside fails, while one that ends exactly at the screen's edge
    // passes. Without the option nothing fails.
    return options.onScreenTest &&
           (area.x < 0 || area.y < 0 || area.x + area.width > g.m_width || area.y + area.height > g.m_height);
}

ButtonKind kindOf(const ButtonOptions& options) {
    return options.onScreenTest ? ButtonKind::Plain : ButtonKind::Latching;
}

VXBUTTON* withArt(VXBUTTON* button, const ButtonArt& art) {
    // Null passes through, so the result of a registration can be handed in unchecked.
    if (button)
        button->art = art;
    return button;
}

bool looksPressed(const VXBUTTON* button) {
    return button && button->state != ButtonState::Idle;
}

// Holds a latched look until more than half a second has been added up, then turns it into an
// ordinary press and clears the time for the next latch.
void ageTimedLook(VXBUTTON& button, float seconds) {
    if (button.state != ButtonState::Latched)
        return;
    button.pressedTime += seconds;
    if (button.pressedTime > timedLookSeconds) {
        button.state = ButtonState::Pressed;
        button.pressedTime = 0;
    }
}

} // namespace

VXBUTTON* VXGraphics::drawButton(VXAnimationInfo* ani, int row, int frame, int pressedFrame, rt::Vec2 point,
                                 const Action& action, const ButtonOptions& options) {
    point = wholePixels(point);
    const rt::Rect area = hitRect(ani, row, frame, point, m_aniState.size);
    // This form registers as latching whatever the options say; the forms below choose the kind
    // through kindOf.
    VXBUTTON* button =
        failsOnScreenTest(*this, area, options) ? nullptr : registerButton(area, ButtonKind::Latching, action, options);
    withArt(button, {ani, row, frame});

    const bool pressed = looksPressed(button);
    // When both looks use the same frame, the shift downwards is what shows the press; a separate
    // pressed frame needs none.
    const float sink = pressed && pressedFrame == frame && options.sink ? m_pressOffset : 0;
    drawAniOneFrame(ani, point.x, point.y + sink, row, pressed ? pressedFrame : frame);

    const bool timed = button && options.onScreenTest;
    // Runs after the drawing, so a look that ends here is still shown in this call and changes in
    // the next.
    if (timed)
        ageTimedLook(*button, m_deltaTime);
    // The timed case measures from the point, as for centred art; otherwise the marker sits at the
    // corner of the hit area.
    if (options.notice)
        drawNoticeMarker(timed ? topRightAround(point, area) : topRight(area));
    return button;
}

VXBUTTON* VXGraphics::drawButton(VXAnimationInfo* ani, int row, int pressedRow, rt::Vec2 point, const Action& action,
                                 const ButtonOptions& options) {
    point = wholePixels(point);
    const rt::Rect area = hitRect(ani, row, firstFrame, point, m_aniState.size);
    VXBUTTON* button =
        failsOnScreenTest(*this, area, options) ? nullptr : registerButton(area, kindOf(options), action, options);
    withArt(button, {ani, row, firstFrame});

    // A plain button has no look for the latched press that another button may have left in its slot.
    if (button && button->kind == ButtonKind::Plain && button->state == ButtonState::Latched)
        return button;
    const bool pressed = looksPressed(button);
    // As with frames above, the art sinks only if the pressed row is the idle row, but here
    // options.sink is not asked.
    const float sink = pressed && pressedRow == row ? m_pressOffset : 0;
    drawAniOneFrame(ani, point.x, point.y + sink, pressed ? pressedRow : row, firstFrame);

    const bool tested = options.onScreenTest && options.touchable && !m_buttonHold;
    if (options.notice && !tested)
        drawNoticeMarker(topRightAround(point, area));
    return button;
}

VXBUTTON* VXGraphics::drawButton(std::string_view text, const TextButtonStyle& style, rt::Vec2 point,
                                 const Action& action, const ButtonOptions& options) {
    point = wholePixels(point);
    // Measured at font size 1, because style.size is multiplied in below.
    const rt::Size natural = getNaturalStringSize(text);
    // The box has fixed padding plus twice the text's size. At style size 1, text of 100 by 20
    // gets a box of 30 + 200 = 230 by 20 + 40 = 60, centred on the point.
    const float width = textBoxPadding.width * style.size + textBoxScale * style.size * natural.width;
    const float height = textBoxPadding.height * style.size + textBoxScale * style.size * natural.height;
    const rt::Rect box{point.x - width / 2, point.y - height / 2, width, height};
    VXBUTTON* button =
        failsOnScreenTest(*this, box, options) ? nullptr : registerButton(box, kindOf(options), action, options);

    // Set only after registration and measuring; the text is then drawn at style.size, half of
    // what the box allows for it besides the padding.
    const ScopedFont font(this, style.size);
    setColor(looksPressed(button) ? style.pressedBoxColor : style.boxColor);
    fillRect(box.x, box.y, box.width, box.height);
    setColor(style.textColor);
    drawString(point.x, point.y, text, Align::Center);
    return button;
}

VXBUTTON* VXGraphics::drawButtonCenter(VXAnimationInfo* ani, int row, int frame, int pressedFrame,
                                       const ButtonOptions& options) {
    return drawButton(ani, row, frame, pressedFrame, rt::Vec2{m_centerX, m_centerY}, {}, options);
}

VXBUTTON* VXGraphics::drawButtonCenter(VXAnimationInfo* ani, int row, int pressedRow, const ButtonOptions& options) {
    return drawButton(ani, row, pressedRow, rt::Vec2{m_centerX, m_centerY}, {}, options);
}

VXBUTTON* VXGraphics::drawEmptyButton(const rt::Rect& area, const Action& action, const ButtonOptions& options) {
    if (options.notice)
        drawNoticeMarker(topRight(area));
    return registerButton(area, ButtonKind::Plain, action, options);
}

VXBUTTON* VXGraphics::drawEmptyButton(VXAnimationInfo* ani, int row, int frame, rt::Vec2 point, const Action& action,
                                      const ButtonOptions& options) {
    point = wholePixels(point);
    const AREAINFO* area = firstArea(ani, row, frame);
    // The rectangle comes from the area's drawn part, not from the corners that hitRect uses.
    const rt::Rect rect = area ? placed(area->drawn.rect(), point, m_aniState.size) : deadRect(point);
    return withArt(drawEmptyButton(rect, action, options), {ani, row, frame});
}

VXBUTTON* VXGraphics::registerButton(const rt::Rect& area, ButtonKind kind, const Action& action,
                                     const ButtonOptions& options) {
    // While m_buttonHold is set no button is registered, so callers must be ready for null.
    return options.touchable && !m_buttonHold ? m_buttons.add(area, kind, action, options) : nullptr;
}

void VXGraphics::drawNoticeMarker(rt::Vec2 point) {
    if (!m_commonUiAni || !m_commonUiAni->loaded)
        return;
    // Keeps the marker in colour when the button itself is drawn with another shader, such as
    // gray.
    const ScopedShader inColor(this, Shader::Normal);
    drawAniOneFrame(m_commonUiAni, point, noticeMarkerRow, firstFrame);
}
