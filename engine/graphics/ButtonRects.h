#pragma once

#include "runtime/Geometry.h"

#include <array>
#include <span>

// A named hit rectangle, for controls that several fingers can hold at once.
struct BUTTONRECT {
    static constexpr int none = -1;

    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float centerX = 0;
    float centerY = 0;
    int id = none;
    int touchTag = 0; // 1 + the touch that pressed it, or 0
    bool pressed = false;

    rt::Rect rect() const { return {left, top, width, height}; }
    void moveTo(float x, float y) {
        centerX = x;
        centerY = y;
        left = x - width / 2;
        top = y - height / 2;
    }
};

struct ButtonRectTable {
    static constexpr int capacity = 60;

    std::array<BUTTONRECT, capacity> slots;
    int count = 0;

    std::span<BUTTONRECT> used() { return std::span(slots).first(count); }
    std::span<const BUTTONRECT> used() const { return std::span(slots).first(count); }
};
