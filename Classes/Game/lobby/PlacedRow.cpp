/*
 * Forwards texts, draws, buttons and measurements to the graphics object, filling in the
 * animation, row and point given at construction. Text and visibility changes go to the animation
 * itself, so other users of the same row see them too.
 */
#include "Game/lobby/PlacedRow.h"

#include "engine/graphics/animation/Require.h"

void PlacedRow::setText(int frame, int object, std::string_view text) const {
    m_graphics->setObjStr(m_ani, m_row, frame, object, text);
}

void PlacedRow::replaceText(int frame, int object, std::string_view text) const {
    // Does nothing if the object is not found.
    if (VXAniObjInfo* found = ani::requireObject(m_ani, m_row, frame, object))
        found->text = text;
}

void PlacedRow::setVisible(int frame, int object, bool visible) const {
    if (VXAniObjInfo* found = ani::requireObject(m_ani, m_row, frame, object))
        found->visible = visible;
}

void PlacedRow::draw(int frame) const {
    m_graphics->drawAniOneFrame(m_ani, m_point, m_row, frame);
}

void PlacedRow::drawGrey(int frame) const {
    const ScopedShader grey(m_graphics, Shader::Gray);
    draw(frame);
}

void PlacedRow::drawFill(int frame, int areaFrame, float share) const {
    // Written as a negation so that a NaN share also draws nothing.
    if (!(share > 0))
        return;
    const HITRECT& area = m_graphics->requireHitRect(m_ani, m_row, areaFrame);
    const float size = m_graphics->m_aniState.size;
    // Clips to the area's left part: a width of 200 at size 0.5 and a share of 0.25 leaves 25.
    // Shares above 1 count as 1.
    const ScopedClip filled(m_graphics, m_point.x + area.x * size, m_point.y + area.y * size,
                            area.width * size * std::min(share, 1.0f), area.height * size);
    draw(frame);
}

void PlacedRow::drawButton(int frame, const Action& action, const ButtonOptions& options) const {
    m_graphics->drawButton(m_ani, m_row, frame, frame, m_point, action, options);
}

void PlacedRow::drawButton(int frame, bool lit, const Action& action, const ButtonOptions& options) const {
    const ScopedShader look(m_graphics, lit ? Shader::Normal : Shader::Gray);
    drawButton(frame, action, options);
}

rt::Vec2 PlacedRow::pointOf(int frame, int object) const {
    return m_graphics->getObjPos(m_ani, m_row, frame, object, m_point);
}

rt::Rect PlacedRow::areaOf(int frame) const {
    const HITRECT& area = m_graphics->requireHitRect(m_ani, m_row, frame);
    // Unlike drawFill, this does not multiply by the animation size.
    return {m_point.x + area.x, m_point.y + area.y, area.width, area.height};
}
