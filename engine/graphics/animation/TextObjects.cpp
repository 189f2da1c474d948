/*
 * Draws one object of an animation frame with a string or number put into it first. The overloads
 * narrow step by step: the centre forms pass the screen centre to the x and y forms, those pack a
 * point, and the point forms build the text. Every path ends in the point form of
 * drawAniOneObjStr, which sets the string and then draws. The UseAniStr forms take the object's
 * own text as the pattern to fill, while the plain number forms use a fixed pattern.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/animation/FilledText.h"
#include "engine/graphics/animation/Require.h"

using ani::FilledText;

namespace {

// Gives the object's text as a view that does not own its characters, so it should be used at once
// and not kept. An object that requireObject does not find gives an empty view, and the callers
// then fill an empty pattern.
std::string_view ownText(const VXAnimationInfo* ani, int row, int frame, int object) {
    const VXAniObjInfo* found = ani::requireObject(ani, row, frame, object);
    return found ? found->text : std::string_view{};
}

} // namespace

void VXGraphics::drawAniOneObjStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object,
                                  std::string_view text, VXTicker* ticker) {
    // The string has to go in first, because drawAniOneObj has no text parameter and can only draw
    // what the object holds.
    setObjStr(ani, row, frame, object, text);
    drawAniOneObj(ani, point, row, frame, object, ticker);
}

void VXGraphics::drawAniOneObjStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                  std::string_view text, VXTicker* ticker) {
    drawAniOneObjStr(ani, {x, y}, row, frame, object, text, ticker);
}

void VXGraphics::drawAniOneObjStrCenter(VXAnimationInfo* ani, int row, int frame, int object, std::string_view text,
                                        VXTicker* ticker) {
    // The centre is in whole pixels, since measureScreen halves integers: a width of 1081 gives
    // 540.
    drawAniOneObjStr(ani, m_centerX, m_centerY, row, frame, object, text, ticker);
}

void VXGraphics::drawAniOneObjInt(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, int value,
                                  VXTicker* ticker) {
    // The FilledText is a temporary that lives until the whole call has returned, so its view
    // stays valid through both setting and drawing. Storing the view in a variable first would
    // leave it without its owner.
    drawAniOneObjStr(ani, point, row, frame, object, FilledText("%d", value).view(), ticker);
}

void VXGraphics::drawAniOneObjInt(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, int value,
                                  VXTicker* ticker) {
    drawAniOneObjInt(ani, {x, y}, row, frame, object, value, ticker);
}

void VXGraphics::drawAniOneObjIntCenter(VXAnimationInfo* ani, int row, int frame, int object, int value,
                                        VXTicker* ticker) {
    drawAniOneObjInt(ani, m_centerX, m_centerY, row, frame, object, value, ticker);
}

void VXGraphics::drawAniOneObjFloat(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, float value,
                                    VXTicker* ticker) {
    // The pattern names no precision, so the number of decimals is left to FilledText. To choose
    // it per object, put the pattern in the animation and call the UseAniStr form.
    drawAniOneObjStr(ani, point, row, frame, object, FilledText("%f", value).view(), ticker);
}

void VXGraphics::drawAniOneObjFloat(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, float value,
                                    VXTicker* ticker) {
    drawAniOneObjFloat(ani, {x, y}, row, frame, object, value, ticker);
}

void VXGraphics::drawAniOneObjFloatCenter(VXAnimationInfo* ani, int row, int frame, int object, float value,
                                          VXTicker* ticker) {
    drawAniOneObjFloat(ani, m_centerX, m_centerY, row, frame, object, value, ticker);
}

void VXGraphics::drawAniOneObjStrUseAniStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object,
                                           std::string_view text, VXTicker* ticker) {
    // The arguments are worked out before the call, so the pattern is the text that the object
    // holds on entry, read before setObjStr runs. Here the fill is a string; the int and float
    // forms below differ only in the value they pass.
    drawAniOneObjStr(ani, point, row, frame, object, FilledText(ownText(ani, row, frame, object), text).view(), ticker);
}

void VXGraphics::drawAniOneObjStrUseAniStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                           std::string_view text, VXTicker* ticker) {
    drawAniOneObjStrUseAniStr(ani, {x, y}, row, frame, object, text, ticker);
}

void VXGraphics::drawAniOneObjStrUseAniStrCenter(VXAnimationInfo* ani, int row, int frame, int object,
                                                 std::string_view text, VXTicker* ticker) {
    drawAniOneObjStrUseAniStr(ani, m_centerX, m_centerY, row, frame, object, text, ticker);
}

void VXGraphics::drawAniOneObjIntUseAniStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object,
                                           int value, VXTicker* ticker) {
    // The value goes to FilledText as an int, so the object's text should be a pattern that suits
    // an int.
    drawAniOneObjStr(ani, point, row, frame, object, FilledText(ownText(ani, row, frame, object), value).view(),
                     ticker);
}

void VXGraphics::drawAniOneObjIntUseAniStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                           int value, VXTicker* ticker) {
    drawAniOneObjIntUseAniStr(ani, {x, y}, row, frame, object, value, ticker);
}

void VXGraphics::drawAniOneObjIntUseAniStrCenter(VXAnimationInfo* ani, int row, int frame, int object, int value,
                                                 VXTicker* ticker) {
    drawAniOneObjIntUseAniStr(ani, m_centerX, m_centerY, row, frame, object, value, ticker);
}

void VXGraphics::drawAniOneObjFloatUseAniStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object,
                                             float value, VXTicker* ticker) {
    // As in the int form, but the value stays a float, and the pattern in the object's text has to
    // suit that.
    drawAniOneObjStr(ani, point, row, frame, object, FilledText(ownText(ani, row, frame, object), value).view(),
                     ticker);
}

void VXGraphics::drawAniOneObjFloatUseAniStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                             float value, VXTicker* ticker) {
    drawAniOneObjFloatUseAniStr(ani, {x, y}, row, frame, object, value, ticker);
}

void VXGraphics::drawAniOneObjFloatUseAniStrCenter(VXAnimationInfo* ani, int row, int frame, int object, float value,
                                                   VXTicker* ticker) {
    drawAniOneObjFloatUseAniStr(ani, m_centerX, m_centerY, row, frame, object, value, ticker);
}
