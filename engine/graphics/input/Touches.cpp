/*
 * Turns the current touch into button presses, repeats and releases. setTouchInfo records what the
 * finger did, and getToucButtonIdx walks the buttons and hands those under m_hitPoint to
 * pressButton, holdButton or releaseButton. An accepted release raises m_touchMenuWork, which
 * getTouchMenuWork reports and clears; while it is up, or m_buttonHold is on, the walk does not
 * start. Actions run in the middle of the walk and may change the button list.
 */
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"

namespace {

// A button that belongs to a list needs both its own centre and the touch inside the list's view,
// so a row that is mostly scrolled out cannot be hit.
bool isInListView(const VXBUTTON& button, rt::Vec2 point) {
    return !button.scroll || (isInside(button.center(), button.scroll->view) && isInside(point, button.scroll->view));
}

bool reactsUnder(const TutorialFocus& focus, const VXBUTTON& button, int index) {
    return focus.allowsButton(index) || button.focusExempt;
}

} // namespace

void VXGraphics::resetButton() {
    m_buttons.clear();
    m_backAction = {};
}

void VXGraphics::setButtonAction(VXBUTTON* button, const Action& action) {
    if (button)
        button->pressAction = action;
}

void VXGraphics::setButtonReleaseAction(VXBUTTON* button, const Action& action) {
    if (button)
        button->releaseAction = action;
}

void VXGraphics::setBackButtonAction(const Action& action, bool enable) {
    if (enable)
        m_backAction = action;
}

void VXGraphics::setTouchInfo(TouchKind kind, int x, int y) {
    const rt::Vec2 point{static_cast<float>(x), static_cast<float>(y)};
    m_touch = {.kind = kind, .point = point, .lastScrollPoint = point};
    // Only a press restarts the repeat, because releaseButton still has to know whether it fired.
    if (kind == TouchKind::Press)
        m_holdRepeat = {};
}

void VXGraphics::resetTouchInfo() {
    m_touch.kind = TouchKind::None;
    m_buttons.clearPresses();
    m_touchMenuWork = false;
}

bool VXGraphics::getTouchMenuWork() {
    // The exchange reports a raised flag once. During a button hold it is not reached, so the flag
    // stays up for later.
    return !m_buttonHold && std::exchange(m_touchMenuWork, false);
}

void VXGraphics::getToucButtonIdx() {
    if (m_touchMenuWork || m_buttonHold || m_buttons.count() == 0)
        return;
    m_hitButtonIndex = noButton;

    const unsigned generation = m_buttons.generation();
    // Goes from the last button to the first. A changed generation ends the walk, since the
    // indexes may no longer match the list.
    for (int index = m_buttons.count() - 1; index >= 0 && m_buttons.generation() == generation; --index) {
        VXBUTTON& button = *m_buttons.find(index);
        if (!isInside(m_hitPoint, button.rect())) {
            button.state = ButtonState::Idle;
        } else if (!isInListView(button, m_hitPoint)) {
            button.state = ButtonState::Idle;
            m_hitButtonIndex = noButton;
        } else if (m_touch.kind == TouchKind::Press) {
            pressButton(button, index);
        } else if (m_touch.kind == TouchKind::Move) {
            holdButton(button, index);
        } else if (m_touch.kind == TouchKind::Release && releaseButton(button, index)) {
            // True means that a press action ran; otherwise the buttons further down still get
            // their turn.
            break;
        }
    }

    // Uses up the release, so that the next call does not handle it again.
    if (m_touch.kind == TouchKind::Release)
        m_touch.kind = TouchKind::None;
}

void VXGraphics::pressButton(VXBUTTON& button, int index) {
    if (button.kind == ButtonKind::Plain) {
        button.state = ButtonState::Pressed;
        m_hitButtonIndex = index;
    } else {
        // Kinds other than Plain do not become the hit button here, only on release.
        button.state = ButtonState::Latched;
        button.pressedTime = 0;
    }
    // Outside a list a button starts to repeat only once the finger has moved.
    if (button.repeat && button.scroll && !cancelTouchOnFastList(button))
        holdButton(button, index);
}

void VXGraphics::holdButton(const VXBUTTON& button, int index) {
    // A list that is dragged by one of its buttons must not buy anything.
    if (!button.repeat || m_drag.running || !reactsUnder(m_tutorialFocus, button, index))
        return;
    if (m_holdRepeat.advance(m_frameTime) && button.pressAction) {
        // Tells releaseButton that this hold has already acted.
        m_holdRepeat.markFired();
        button.pressAction();
    }
}

bool VXGraphics::releaseButton(VXBUTTON& button, int index) {
    button.state = ButtonState::Idle;
    // The press action may empty the list, and the release action, which saves, is due all the same.
    const Action afterwards = button.repeat ? button.releaseAction : Action();

    bool fired = false;
    if (reactsUnder(m_tutorialFocus, button, index)) {
        if (m_tutorialFocus.pointsAt(TutorialFocus::Target::Button, index))
            m_tutorialFocusHit = true;
        m_hitButtonIndex = index;
        m_touchMenuWork = true;
        // After a repeat has fired, lifting the finger must not run the press action once more.
        if (button.repeat && m_holdRepeat.hasFired()) {
            clearButtonHit();
        } else if (!cancelTouchOnFastList(button) && button.pressAction) {
            VXSound::Instance()->playButtonSound();
            button.pressAction();
            clearButtonHit();
            fired = true;
        }
    }
    // Runs even when the tutorial focus refused the button or a fast list swallowed the touch.
    afterwards();
    return fired;
}

// A true answer uses up the flag, so a later touch can act unless the list's next step raises it
// again.
bool VXGraphics::cancelTouchOnFastList(const VXBUTTON& button) {
    if (!button.scroll || !button.scroll->movedFast)
        return false;
    button.scroll->movedFast = false;
    resetTouchInfo();
    clearButtonHit();
    return true;
}

void VXGraphics::clearButtonHit() {
    m_hitButtonIndex = noButton;
    m_touchMenuWork = false;
}
