/*
 * Registers buttons into fixed slots that are reused after each clear. Only the count says which
 * slots are live, so clearing leaves the press state behind for the next button in that slot.
 */
#include "engine/graphics/Buttons.h"

VXBUTTON* ButtonList::add(const rt::Rect& area, ButtonKind kind, const Action& action, const ButtonOptions& options) {
    if (m_count == capacity)
        return nullptr;
    // The state and pressed time are deliberately not reset here, while every other field is
    // overwritten.
    VXBUTTON& button = m_slots[m_count++];
    button.left = static_cast<int>(area.x);
    button.top = static_cast<int>(area.y);
    button.width = static_cast<int>(area.width);
    button.height = static_cast<int>(area.height);
    button.kind = kind;
    button.scroll = options.scroll;
    button.focusExempt = options.focusExempt;
    button.repeat = options.repeat;
    button.art = {};
    button.pressAction = action;
    button.releaseAction = options.onRelease;
    return &button;
}

void ButtonList::clear() {
    for (VXBUTTON& button : used()) {
        if (button.kind == ButtonKind::Latching && button.state != ButtonState::Latched)
            button.state = ButtonState::Idle;
        // Emptied slots keep no callback and no pointer to a scroll list.
        button.pressAction = {};
        button.releaseAction = {};
        button.scroll = nullptr;
        button.focusExempt = false;
    }
    // Comes after the loop, because used() covers only m_count slots.
    m_count = 0;
    ++m_generation;
}

void ButtonList::clearPresses() {
    for (VXBUTTON& button : used()) {
        if (button.kind == ButtonKind::Plain || button.state != ButtonState::Latched)
            button.state = ButtonState::Idle;
    }
}
