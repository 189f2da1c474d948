/*
 * Keeps a fixed-size table of touchable rectangles that are looked up by id, and remembers which
 * touch last hit each one. A hit stores a tag made from the touch index in the rectangle, and the
 * release lookup finds the rectangle by that tag and clears it again. Slots fill from the front,
 * and searches cover just the used ones.
 */
#include "engine/graphics/VXGraphics.h"
#include "runtime/MemberOf.h"

#include <algorithm>

namespace {

BUTTONRECT* findBy(ButtonRectTable& table, rt::MemberOf<BUTTONRECT, int> field, int value) {
    const auto used = table.used();
    const auto found = std::ranges::find(used, value, field);
    return found == used.end() ? nullptr : &*found;
}

// Touch 0 gets tag 1, which leaves 0 free to mean that no touch holds the rectangle.
int tagOf(int touch) {
    return touch + 1;
}

} // namespace

void VXGraphics::setButtonRect(int id, float centerX, float centerY, float width, float height) {
    BUTTONRECT* rect = findBy(m_buttonRects, &BUTTONRECT::id, id);
    if (!rect) {
        // A full table drops a new id silently, while an id already present can still be updated.
        if (m_buttonRects.count == ButtonRectTable::capacity)
            return;
        rect = &m_buttonRects.slots[m_buttonRects.count++];
    }
    rect->id = id;
    rect->width = width;
    rect->height = height;
    rect->pressed = false;
    rect->moveTo(centerX, centerY);
}

void VXGraphics::setButtonRectPos(int id, float centerX, float centerY) {
    if (BUTTONRECT* rect = findBy(m_buttonRects, &BUTTONRECT::id, id))
        rect->moveTo(centerX, centerY);
}

BUTTONRECT* VXGraphics::getButtonRect(int id, int tag) {
    BUTTONRECT* rect = findBy(m_buttonRects, &BUTTONRECT::id, id);
    if (rect)
        rect->touchTag = tag;
    return rect;
}

// Bounded by the capacity and not by the count, so a slot that is not in use can come back.
BUTTONRECT* VXGraphics::getButtonRectByIdx(int index) {
    return index >= 0 && index < ButtonRectTable::capacity ? &m_buttonRects.slots[index] : nullptr;
}

void VXGraphics::resetButtonRect() {
    for (BUTTONRECT& rect : m_buttonRects.slots)
        rect.id = BUTTONRECT::none;
    m_buttonRects.count = 0;
}

// The tag is stored before the tutorial focus is asked, so a refused hit still marks the
// rectangle.
bool VXGraphics::getButtonHit(int id, int touch, float x, float y) {
    BUTTONRECT* rect = findBy(m_buttonRects, &BUTTONRECT::id, id);
    if (!rect || !isInside({x, y}, rect->rect()))
        return false;
    rect->touchTag = tagOf(touch);
    return m_tutorialFocus.allowsRect(id);
}

int VXGraphics::getButtonReleaseTypeByTouchIdx(int touch) {
    BUTTONRECT* rect = findBy(m_buttonRects, &BUTTONRECT::touchTag, tagOf(touch));
    if (!rect)
        return BUTTONRECT::none;
    rect->touchTag = 0;
    return rect->id;
}

// The first match in slot order wins where rectangles overlap. No tag is stored and the tutorial
// focus is not asked.
int VXGraphics::checkButtonHit(float x, float y) const {
    for (const BUTTONRECT& rect : m_buttonRects.used()) {
        if (isInside({x, y}, rect.rect()))
            return rect.id;
    }
    return BUTTONRECT::none;
}
