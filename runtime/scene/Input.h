#pragma once

#include "runtime/scene/Application.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rt {

// Makes a mouse act as the finger that the game expects, and paces real fingers and keys with it.
// Events are queued as they come and handed to the layer frame by frame.
// Points are design pixels with the origin at the bottom left.
class Input {
public:
    static constexpr int maxTouches = 10;
    // A list only follows a finger that moves further than this in one event.
    static constexpr float dragThreshold = 5;
    // How far one notch of the wheel drags.
    static constexpr float wheelDistance = 120;

    void mouseDown(Vec2 point);
    void mouseMove(Vec2 point);
    void mouseUp(Vec2 point);
    // Notches are positive away from the player: that drags down, or spreads two fingers.
    void wheel(Vec2 point, float notches);
    void pinch(Vec2 point, float notches);

    // A touch screen; `finger` is the device's own number for it.
    void fingerDown(std::int64_t finger, Vec2 point);
    void fingerMove(std::int64_t finger, Vec2 point);
    void fingerUp(std::int64_t finger, Vec2 point);

    void keyDown(Key key);
    void keyUp(Key key);

    // The window lost the pointer: whatever is down ends without a release.
    void cancelTouches();

    // Once a frame. At most one press or release is handed over, because the game keeps only the latest.
    void deliver(Layer& layer);
    // Whether all that was queued has been delivered.
    bool isIdle() const;

private:
    enum class Source : std::uint8_t { None, Mouse, Finger, Gesture };
    enum class Action : std::uint8_t { Down, Move, Up, KeyDown, KeyUp };

    struct Event {
        Action action = Action::Move;
        Source source = Source::None;
        std::int64_t finger = 0;
        Vec2 point;
        Key key = Key::Other;
    };

    // One thing on the screen; its place in `m_contacts` is its touch id.
    struct Contact {
        Source source = Source::None;
        std::int64_t finger = 0;
        Touch touch; // as last delivered
        Vec2 target; // where it really is
    };

    // The wheel's stand-in fingers: one that drags, or two that pinch.
    struct Gesture {
        enum class Kind : std::uint8_t { Drag, Pinch };

        Kind kind = Kind::Drag;
        Vec2 center;
        float remaining = 0; // signed distance still to go
        bool isDown = false;
    };

    void turnWheel(Gesture::Kind kind, Vec2 point, float distance);
    void deliverEvents(Layer& layer);
    void deliverMoves(Layer& layer);
    void deliverGesture(Layer& layer);
    void beginGesture(Layer& layer);
    void advanceGesture();
    void deliverKey(Layer& layer, const Event& event);
    void press(Layer& layer, const Event& event);
    void release(Layer& layer, Contact& contact);
    void cancelAll(Layer& layer);
    Contact* find(Source source, std::int64_t finger);
    Contact* add(Source source, std::int64_t finger, Vec2 point);
    bool isTouched() const;
    static bool hasMoveDue(const Contact& contact);

    std::vector<Event> m_events;
    std::array<Contact, maxTouches> m_contacts;
    Gesture m_gesture;
    bool m_cancelDue = false;
};

} // namespace rt
