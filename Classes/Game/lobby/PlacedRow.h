#pragma once

#include "engine/graphics/ScopedState.h"

// One row of an animation at one point of the screen. The frames of such a row are the layers of a window or of a
// list's entry, so they are all drawn at the same point.
class PlacedRow {
public:
    PlacedRow(VXAnimationInfo* ani, int row, rt::Vec2 point) : m_ani(ani), m_row(row), m_point(point) {}

    // For the object's next draw.
    void setText(int frame, int object, std::string_view text) const;
    // For good.
    void replaceText(int frame, int object, std::string_view text) const;
    void setVisible(int frame, int object, bool visible) const;

    void draw(int frame) const;
    void drawGrey(int frame) const;
    // The left part of a gauge's fill, within the area of `areaFrame`. Nothing for a share that is not above 0.
    void drawFill(int frame, int areaFrame, float share) const;
    void drawButton(int frame, const Action& action, const ButtonOptions& options = {}) const;
    // Grey unless it is `lit`, but a button either way.
    void drawButton(int frame, bool lit, const Action& action, const ButtonOptions& options) const;

    rt::Vec2 point() const { return m_point; }
    rt::Vec2 pointOf(int frame, int object) const;
    // The frame's first area on the screen, at animation size 1.
    rt::Rect areaOf(int frame) const;

private:
    VXGraphics* m_graphics = VXGraphics::Instance();
    VXAnimationInfo* m_ani = nullptr;
    int m_row = 0;
    rt::Vec2 m_point;
};
