#pragma once

#include "engine/core/Action.h"
#include "engine/graphics/DrawState.h"
#include "runtime/Geometry.h"

#include <array>
#include <span>

struct SCROLL;
struct VXAnimationInfo;

inline constexpr int noButton = -1;

// How a button shows a press.
enum class ButtonKind {
    Latching, // looks pressed until the touch leaves it or is released, even through a drag
    Plain,    // lets go as soon as a drag or a change of screen takes the touch
};

enum class ButtonState { Idle, Pressed, Latched };

// The frame that gave a button its area, by which tools tell buttons apart. Empty for a bare rectangle.
struct ButtonArt {
    const VXAnimationInfo* ani = nullptr;
    int row = 0;
    int frame = 0;

    bool operator==(const ButtonArt&) const = default;
};

// One button of this frame. Its state stays in the slot, so the button that registers there next frame shows it.
struct VXBUTTON {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    ButtonKind kind = ButtonKind::Latching;
    ButtonState state = ButtonState::Idle;
    float pressedTime = 0;
    SCROLL* scroll = nullptr;
    bool focusExempt = false;
    bool repeat = false;
    ButtonArt art;
    Action pressAction;
    Action releaseAction;

    rt::Rect rect() const { return {float(left), float(top), float(width), float(height)}; }
    rt::Vec2 center() const { return {float(left + width / 2), float(top + height / 2)}; }
};

// What a button has beyond its look and its action: `{.touchable = canPay, .scroll = &m_list}`.
struct ButtonOptions {
    bool touchable = true;     // otherwise it is only drawn, and takes no place in the list
    SCROLL* scroll = nullptr;  // it reacts only inside this list's view
    bool notice = false;       // the notice marker at its corner
    bool sink = true;          // a frame that is its own pressed frame is drawn lower while pressed
    bool focusExempt = false;  // it reacts even while the tutorial points at another button
    bool onScreenTest = false; // it reacts only while wholly on screen; a frame's pressed look is then timed
    bool repeat = false;       // holding it runs its action again and again
    Action onRelease;          // runs when a repeat button is let go
};

// Colours are 0xRRGGBB.
struct TextButtonStyle {
    int textColor = rgb::white;
    float size = 1;
    int boxColor = rgb::black;
    int pressedBoxColor = rgb::black;
};

// The buttons registered in this frame, in drawing order.
class ButtonList {
public:
    static constexpr int capacity = 150;

    int count() const { return m_count; }
    std::span<const VXBUTTON> registered() const { return std::span(m_slots).first(m_count); }
    // Null unless it is registered.
    VXBUTTON* find(int index) { return index >= 0 && index < m_count ? &m_slots[index] : nullptr; }
    // Changes with every clear, so that a walk over the list can tell that an action has emptied it.
    unsigned generation() const { return m_generation; }

    // Null when the list is full. The rectangle is cut to whole pixels.
    VXBUTTON* add(const rt::Rect& area, ButtonKind kind, const Action& action, const ButtonOptions& options);
    void clear();
    // Only a latched press outlives this.
    void clearPresses();

private:
    std::span<VXBUTTON> used() { return std::span(m_slots).first(m_count); }

    std::array<VXBUTTON, capacity> m_slots;
    int m_count = 0;
    unsigned m_generation = 0;
};

// While it is on, only what it points at reacts: the button at this place in the list, or the hit rectangle with this
// id. The two are numbered apart, so a button never passes for a rectangle of the same number.
struct TutorialFocus {
    enum class Target { Button, NamedRect };

    bool on = false;
    int index = noButton;
    Target target = Target::Button;

    explicit operator bool() const { return on; }
    bool allowsButton(int button) const { return !on || pointsAt(Target::Button, button); }
    bool allowsRect(int id) const { return !on || pointsAt(Target::NamedRect, id); }
    bool pointsAt(Target kind, int number) const { return on && target == kind && index == number; }
};
