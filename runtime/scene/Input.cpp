/*
 * Queues pointer and key events as they arrive and turns them into touch and key callbacks on a
 * layer, one `deliver` per frame. Contacts keep both the place last told to the layer and the
 * place reached since, and the difference decides whether a move is due. Wheel turns become
 * contacts of their own, which start only when nothing else is down and hold back the queue until
 * they end.
 */
#include "runtime/scene/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt {

namespace {

// The wheel's finger covers a share of what is left in each frame, so it slows down. Its last steps are
// enough to drag but too short to fling, so the list stops where the wheel did.
constexpr float gestureShare = 0.3f;
// One more than the threshold, since a move of exactly 5 does not count as a drag.
constexpr float gestureMinStep = Input::dragThreshold + 1;
constexpr float gestureLastStep = 10;
constexpr float pinchDistance = 30;
constexpr float pinchStartRadius = 150;
constexpr float pinchMinRadius = 10;

// Each axis is judged alone: a motion of (5, 5) is not far enough, (6, 0) is.
bool isFarEnoughToDrag(Vec2 motion) {
    return std::abs(motion.x) > Input::dragThreshold || std::abs(motion.y) > Input::dragThreshold;
}

// A distance of 120 goes in steps of 36, 25.2, 17.64 and so on. Near the end a step may pass the
// distance left: 4.5 is still covered by a step of 6, so that it counts as a drag.
float gestureStep(float distance) {
    if (distance <= gestureLastStep)
        return std::max(distance, gestureMinStep);
    return std::max(distance * gestureShare, gestureMinStep);
}

void moveTo(Touch& touch, Vec2 point) {
    touch.previous = std::exchange(touch.location, point);
}

// The touches of one callback, gathered without allocating.
class TouchBatch {
public:
    // Needs no bounds check as long as a contact is added at most once, because there are as many
    // places as contacts.
    void add(const Touch& touch) { m_touches[m_count++] = touch; }
    bool empty() const { return m_count == 0; }
    // The span points into this batch, so it is valid only while the batch lives.
    operator std::span<const Touch>() const { return {m_touches.data(), m_count}; }

private:
    std::array<Touch, Input::maxTouches> m_touches;
    std::size_t m_count = 0;
};

} // namespace

void Input::mouseDown(Vec2 point) {
    m_events.push_back({Action::Down, Source::Mouse, 0, point});
}

void Input::mouseMove(Vec2 point) {
    m_events.push_back({Action::Move, Source::Mouse, 0, point});
}

void Input::mouseUp(Vec2 point) {
    m_events.push_back({Action::Up, Source::Mouse, 0, point});
}

void Input::wheel(Vec2 point, float notches) {
    turnWheel(Gesture::Kind::Drag, point, -notches * wheelDistance);
}

void Input::pinch(Vec2 point, float notches) {
    turnWheel(Gesture::Kind::Pinch, point, notches * pinchDistance);
}

void Input::fingerDown(std::int64_t finger, Vec2 point) {
    m_events.push_back({Action::Down, Source::Finger, finger, point});
}

void Input::fingerMove(std::int64_t finger, Vec2 point) {
    m_events.push_back({Action::Move, Source::Finger, finger, point});
}

void Input::fingerUp(std::int64_t finger, Vec2 point) {
    m_events.push_back({Action::Up, Source::Finger, finger, point});
}

void Input::keyDown(Key key) {
    // The source stays None, which is how the rest of the class tells keys from touches.
    m_events.push_back({.action = Action::KeyDown, .key = key});
}

void Input::keyUp(Key key) {
    m_events.push_back({.action = Action::KeyUp, .key = key});
}

void Input::cancelTouches() {
    // Key events stay queued, so a key's release still reaches the layer. What is already down is
    // cancelled by the next `deliver`, since no layer is at hand here.
    std::erase_if(m_events, [](const Event& event) { return event.source != Source::None; });
    m_cancelDue = true;
}

void Input::deliver(Layer& layer) {
    if (std::exchange(m_cancelDue, false) && isTouched())
        cancelAll(layer);
    else if (m_gesture.isDown)
        deliverGesture(layer);
    else
        deliverEvents(layer);
}

bool Input::isIdle() const {
    // A wheel distance under 6 starts no gesture, so it does not count as waiting.
    return m_events.empty() && !m_gesture.isDown && std::abs(m_gesture.remaining) < gestureMinStep;
}

void Input::turnWheel(Gesture::Kind kind, Vec2 point, float distance) {
    // A running gesture takes only more of its own kind, and while a mouse or finger is down the
    // wheel is ignored.
    if (m_gesture.isDown ? kind != m_gesture.kind : isTouched())
        return;
    if (!m_gesture.isDown) {
        m_gesture.center = point;
        // What is left of a drag must not be spent as a pinch, or the reverse.
        if (std::exchange(m_gesture.kind, kind) != kind)
            m_gesture.remaining = 0;
    }
    m_gesture.remaining += distance;
}

// Takes events up to and including the first press, touch release or key release; the rest wait
// for later frames. Moves in between only update the target, so several of them become one
// callback. Moves and a new gesture are considered only in a frame that was not spent this way.
void Input::deliverEvents(Layer& layer) {
    std::size_t taken = 0;
    bool frameIsSpent = false;
    while (!frameIsSpent && taken < m_events.size()) {
        // A copy, because a callback that queues another event may move the vector's storage.
        const Event event = m_events[taken++];
        if (event.source == Source::None) {
            deliverKey(layer, event);
            frameIsSpent = event.action == Action::KeyUp;
            continue;
        }
        Contact* contact = find(event.source, event.finger);
        // A move or release without a contact, as after a cancel, falls through and is dropped
        // without spending the frame.
        if (contact) {
            contact->target = event.point;
            if (event.action == Action::Up) {
                release(layer, *contact);
                frameIsSpent = true;
            }
        } else if (event.action == Action::Down) {
            press(layer, event);
            frameIsSpent = true;
        }
    }
    m_events.erase(m_events.begin(), m_events.begin() + std::min(taken, m_events.size()));

    if (frameIsSpent)
        return;
    if (isTouched())
        deliverMoves(layer);
    else if (std::abs(m_gesture.remaining) >= gestureMinStep)
        beginGesture(layer);
}

bool Input::hasMoveDue(const Contact& contact) {
    // Measured from the place last delivered, so small mouse steps add up: two moves of 3 along
    // one axis make 6 and are delivered.
    const Vec2 motion = contact.target - contact.touch.location;
    return contact.source == Source::Mouse ? isFarEnoughToDrag(motion) : motion != Vec2{};
}

void Input::deliverMoves(Layer& layer) {
    TouchBatch batch;
    for (Contact& contact : m_contacts) {
        if (contact.source == Source::None)
            continue;
        // A finger always trembles, and repeat buttons count on it; a still mouse moves by nothing instead.
        const bool moved = hasMoveDue(contact);
        if (moved || contact.source == Source::Mouse) {
            // Moving a still mouse to its own location makes the previous point equal to it.
            moveTo(contact.touch, moved ? contact.target : contact.touch.location);
            batch.add(contact.touch);
        }
    }
    if (!batch.empty())
        layer.onTouchesMoved(batch);
}

// The gesture ends as a cancelled touch, so that the wheel can never press what lies under the pointer.
void Input::deliverGesture(Layer& layer) {
    // The press stays in the queue and is delivered in a following frame, once the gesture's
    // contacts are gone.
    const bool interrupted =
        std::ranges::any_of(m_events, [](const Event& event) { return event.action == Action::Down; });
    if (interrupted || m_gesture.remaining == 0) {
        cancelAll(layer);
        return;
    }
    advanceGesture();
    deliverMoves(layer);
}

// Runs only when nothing is touched, so `add` finds free slots. The fingers are put down without
// moving; the first step follows in the next frame.
void Input::beginGesture(Layer& layer) {
    TouchBatch batch;
    if (m_gesture.kind == Gesture::Kind::Drag) {
        batch.add(add(Source::Gesture, 0, m_gesture.center)->touch);
    } else {
        const Vec2 radius{pinchStartRadius, 0};
        batch.add(add(Source::Gesture, 0, m_gesture.center - radius)->touch);
        batch.add(add(Source::Gesture, 1, m_gesture.center + radius)->touch);
    }
    m_gesture.isDown = true;
    layer.onTouchesBegan(batch);
}

void Input::advanceGesture() {
    const float distance = std::abs(m_gesture.remaining);
    const float step = std::copysign(gestureStep(distance), m_gesture.remaining);
    // Set to exactly 0 at the last step, which `deliverGesture` compares with to end the gesture
    // in the frame after.
    m_gesture.remaining = std::abs(step) >= distance ? 0 : m_gesture.remaining - step;

    Vec2& first = find(Source::Gesture, 0)->target;
    if (m_gesture.kind == Gesture::Kind::Drag) {
        first.y += step;
        return;
    }
    // The first finger is the left one, so this difference is the current radius. A notch of 30
    // first adds 9, taking 150 to 159; pinching inwards stops at 10, so the fingers never cross.
    const float radius = std::max(m_gesture.center.x - first.x + step, pinchMinRadius);
    first.x = m_gesture.center.x - radius;
    find(Source::Gesture, 1)->target.x = m_gesture.center.x + radius;
}

void Input::deliverKey(Layer& layer, const Event& event) {
    if (event.action == Action::KeyDown)
        layer.onKeyPressed(event.key);
    else
        layer.onKeyReleased(event.key);
}

void Input::press(Layer& layer, const Event& event) {
    // With all contacts in use the press is dropped, and the later events of that finger find no
    // contact.
    if (const Contact* contact = add(event.source, event.finger, event.point))
        layer.onTouchesBegan({&contact->touch, 1});
}

void Input::release(Layer& layer, Contact& contact) {
    // The layer hears of the last motion before the end. A mouse motion too short to drag gets no
    // move, but the touch still ends where the pointer is.
    if (hasMoveDue(contact)) {
        moveTo(contact.touch, contact.target);
        layer.onTouchesMoved({&contact.touch, 1});
    }
    moveTo(contact.touch, contact.target);
    // The slot is freed before the layer is told, so the callback is given a copy.
    const Touch touch = std::exchange(contact, {}).touch;
    layer.onTouchesEnded({&touch, 1});
}

void Input::cancelAll(Layer& layer) {
    TouchBatch batch;
    for (Contact& contact : m_contacts) {
        if (contact.source != Source::None)
            batch.add(std::exchange(contact, {}).touch);
    }
    // Also drops the wheel distance still to go, so a cancelled gesture does not start again.
    m_gesture = {};
    layer.onTouchesCancelled(batch);
}

Input::Contact* Input::find(Source source, std::int64_t finger) {
    const auto found = std::ranges::find_if(
        m_contacts, [&](const Contact& contact) { return contact.source == source && contact.finger == finger; });
    return found == m_contacts.end() ? nullptr : &*found;
}

Input::Contact* Input::add(Source source, std::int64_t finger, Vec2 point) {
    // A free slot is found by source None and finger 0, so contacts must be reset to their
    // defaults when they end.
    Contact* free = find(Source::None, 0);
    if (free)
        *free = {source, finger, {static_cast<int>(free - m_contacts.data()), point, point, point}, point};
    return free;
}

bool Input::isTouched() const {
    return std::ranges::any_of(m_contacts, [](const Contact& contact) { return contact.source != Source::None; });
}

} // namespace rt
