/*
 * Moves scrolling lists by drag, fling, pull-back and snapping. onScroll picks the dragged area
 * and adds up the finger's offset, onFling turns that offset into a velocity, and resetScroll ends
 * the drag. Each call of getScrollPos or getScrollPosX advances one list by one step: the shown
 * position eases towards the target, while the target follows the drag, coasts or is pulled back
 * into its range. Offset and velocity live in m_drag and are shared by the lists, so each call
 * names the area its list belongs to.
 */
#include "engine/graphics/VXGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float easingRate = 15;
constexpr float fastMoveDistance = 50;
constexpr float defaultFlingDivisor = 70;
constexpr float flingGain = 500;
// A fling faster than this carries a list through its margin before it is pulled back.
constexpr int slowFlingSpeed = 4;
constexpr int shortestBackMove = 4;

enum class Axis { Vertical, Horizontal };

int whole(float value) {
    return static_cast<int>(value);
}

// Positions fall as a list advances, so start is the upper limit and end the lower. With start 0,
// end -300 and margin 50, a position of 80 becomes 50 and -400 becomes -350.
float clampToMargins(const SCROLL& list, float position) {
    return std::max<float>(std::min<float>(position, list.start + list.margin), list.end() - list.margin);
}

// The largest n for which 1 + 2 + ... + n does not exceed the distance.
int backSpeedFor(int distance) {
    int speed = 0;
    // For a distance of 10 the speed grows 1, 2, 3, 4 while 9, 7, 4, 0 remain, which gives 4.
    while (distance > speed)
        distance -= ++speed;
    return speed;
}

// A target above the position needs a negative speed: from 10 to 0 it is -4. For a shorter way
// than shortestBackMove the speed stays as it was; if that is 0, the next stepBack lands on the
// position at once.
void startBackMove(SCROLL& list, int position) {
    list.backTarget = position;
    list.backMoving = true;
    const int distance = whole(std::abs(list.target - position));
    if (distance >= shortestBackMove)
        list.backSpeed = list.target > position ? -backSpeedFor(distance) : backSpeedFor(distance);
}

// With an item size of 100 and a visible length of 250, an item at 200 shows 50 and one at -30
// shows 70. One wholly before the view yields a negative number, which mostVisibleItem passes
// over.
int visibleExtent(const SCROLL& list, int item) {
    const int position = whole(list.target + item * list.pitch());
    if (position > list.visibleLength)
        return 0;
    if (position < 0)
        return list.itemSize + position;
    return std::min(list.itemSize, list.visibleLength - position);
}

// The strict comparison gives a tie to the lower index. The result is 0 when no item is visible,
// and for an empty list too.
int mostVisibleItem(const SCROLL& list) {
    int best = 0;
    int bestExtent = 0;
    for (int item = 0; item < list.count; ++item) {
        if (const int extent = visibleExtent(list, item); extent > bestExtent) {
            best = item;
            bestExtent = extent;
        }
    }
    return best;
}

// One frame of one list.
class ListStep {
public:
    ListStep(VXGraphics& g, SCROLL& list, Axis axis)
        : m_graphics(g), m_list(list), m_axis(axis),
          m_velocity(axis == Axis::Vertical ? g.m_drag.velocity.y : g.m_drag.velocity.x) {}

    int run(bool active, ScrollArea area) {
        // Eases before move changes the target, and does so for inactive lists as well. With
        // m_deltaTime at 0.02 a step covers 0.02 * 15 = 0.3 of the remaining gap.
        m_list.shown += (m_list.target - m_list.shown) * (m_graphics.m_deltaTime * easingRate);
        if (active && !m_graphics.m_buttonHold)
            move(m_graphics.m_drag.areas.dragged == area);
        return whole(m_list.shown);
    }

private:
    void move(bool ownsDrag) {
        // While a drag runs, a list that does not own it stands still, even in the middle of a
        // back move.
        if (m_graphics.m_drag.running) {
            if (ownsDrag)
                followDrag();
            return;
        }
        // Refreshed on each active step without a drag, so that followDrag measures the offset
        // from where the list stood when the drag began.
        m_list.dragStart = whole(m_list.target);
        // Compares the distance since the previous such step. cancelTouchOnFastList reads the flag
        // to keep a touch on a fast list from pressing a button.
        m_list.movedFast = std::abs(m_list.target - m_list.lastTarget) > fastMoveDistance * m_graphics.m_scale;
        m_list.lastTarget = m_list.target;

        if (m_list.backMoving && ownsDrag)
            stepBack();
        else if (m_list.backMoving)
            stopBackMove();
        else if (ownsDrag)
            coastOrPullBack();
    }

    // The target is rebuilt from dragStart and the whole offset, so repeated steps with a resting
    // finger do not add up. Coasting is applied after the clamp.
    void followDrag() {
        const rt::Vec2 offset = m_graphics.m_drag.offset;
        m_list.backMoving = false;
        m_list.target = clampToMargins(m_list, m_list.dragStart + (m_axis == Axis::Vertical ? offset.y : offset.x));
        coast();
    }

    // A slow list is pulled back as soon as it passes start or end. With start 0 and margin 50, a
    // target of 20 is pulled back at speed 4 but coasts on at speed 5.
    void coastOrPullBack() {
        const int allowance = std::abs(whole(m_velocity)) > slowFlingSpeed ? m_list.margin : 0;
        if (m_list.target > m_list.start && m_list.target >= m_list.start + allowance)
            pullBackTo(m_list.start);
        else if (m_list.target < m_list.end() && m_list.target <= m_list.end() - allowance)
            pullBackTo(m_list.end());
        else
            coast();
    }

    void coast() {
        m_list.target += m_velocity * m_list.speedFactor;
        // The velocity loses the fraction m_deltaTime on each step: 10 becomes 9.8 at 0.02.
        m_velocity -= m_velocity * m_graphics.m_deltaTime;
        if (!m_list.snap)
            return;
        if (m_axis == Axis::Horizontal)
            turnPage();
        else if (m_velocity == 0)
            snap();
    }

    void snap() {
        m_list.snappedItem = mostVisibleItem(m_list);
        const int position = m_list.positionOf(m_list.snappedItem);
        if (m_list.target != position)
            startBackMove(m_list, position);
    }

    // Only chooses the item, the neighbour in the fling's direction; moving there is up to the list's owner.
    void turnPage() {
        // From item 2 of 5, a velocity above 0 picks item 1 and one below 0 picks item 3; at
        // either end the index is held inside the list. A page that is already aligned is just
        // recorded and keeps its velocity.
        const int item = mostVisibleItem(m_list);
        m_list.snappedItem = item;
        if (std::abs(m_list.target) == std::abs(m_list.positionOf(item)))
            return;
        if (m_velocity > 0)
            m_list.snappedItem = std::max(item - 1, 0);
        else if (m_velocity < 0)
            m_list.snappedItem = std::min(item + 1, m_list.count - 1);
        m_velocity = 0;
    }

    void pullBackTo(int position) {
        startBackMove(m_list, position);
        stepBack();
    }

    void stepBack() {
        m_list.target += m_list.backSpeed * m_list.speedFactor;
        m_list.backSpeed -= m_list.backSpeed * m_graphics.m_deltaTime;
        const int distanceLeft = m_list.backTarget - whole(m_list.target);
        // The product is 0 or negative once the target has reached or passed backTarget, or the
        // speed is used up. At speed -4 and factor 1, a target of 3 steps to -1 and is then set to
        // exactly 0.
        if (m_list.backSpeed * distanceLeft <= 0) {
            m_list.target = m_list.backTarget;
            stopBackMove();
        }
    }

    void stopBackMove() {
        m_velocity = 0;
        m_list.backSpeed = 0;
        m_list.backMoving = false;
    }

    VXGraphics& m_graphics;
    SCROLL& m_list;
    Axis m_axis;
    // Refers into the shared m_drag, so a change made by one list is seen by the next list on the
    // same axis.
    float& m_velocity;
};

} // namespace

void VXGraphics::setScroll(SCROLL* list, const ScrollLayout& layout) {
    *list = {.start = layout.start,
             .margin = layout.margin,
             .target = static_cast<float>(layout.start),
             .dragStart = layout.start,
             .count = layout.count,
             .itemSize = layout.itemSize,
             .gap = layout.gap,
             .visibleLength = layout.visibleLength,
             .snap = layout.snap};
    if (layout.form == ScrollForm::Coasting) {
        // Uses pitch() of the list filled in above. With gap 10, pitch 110 and visible length 400,
        // five items give 560 - 400 = 160, while three would give -60 and are held at 0.
        list->range = std::max(0, layout.gap + layout.count * list->pitch() - layout.visibleLength);
        list->speedFactor = layout.speedFactor;
    } else if (layout.visibleLength >= 0) {
        // The way from the first item to the last: five items at pitch 110 give 440.
        list->range = (layout.count - 1) * list->pitch();
    }
    // The divisor belongs to m_drag, so the list set up last decides it for the others too.
    m_drag.flingDivisor = layout.flingDivisor.value_or(whole(defaultFlingDivisor * m_scale));
}

void VXGraphics::recoverScroll() {
    m_drag.areas = m_drag.savedAreas;
    resetScroll();
}

// Unlike the horizontal form, this one does not move the target while a tutorial focus is set,
// though the shown position still eases.
int VXGraphics::getScrollPos(SCROLL* list, bool active, ScrollArea area) {
    return ListStep(*this, *list, Axis::Vertical).run(active && !m_tutorialFocus, area);
}

int VXGraphics::getScrollPosX(SCROLL* list, bool active, ScrollArea area) {
    return ListStep(*this, *list, Axis::Horizontal).run(active, area);
}

int VXGraphics::getScrollMenuPos(const SCROLL* list, int item) const {
    const int halfItem = list->itemSize / 2;
    return whole(list->shown + m_aniState.size * item * list->pitch() + halfItem);
}

int VXGraphics::getScrollMenuPos(const SCROLL*, int item, float base, float size, float gap) const {
    return whole(size / 2 + (size + gap) * item * m_aniState.size + base);
}

void VXGraphics::setScrollMenuPos(SCROLL* list, int item) {
    list->target = clampToMargins(*list, list->positionOf(item));
}

void VXGraphics::setBackMove(SCROLL* list, int position) {
    startBackMove(*list, position);
}

// With start 0, target -230 and pitch 110 the list has advanced 2.09 items, which gives index 2.
// The test for 0 avoids a division by zero.
int VXGraphics::getScrollMenuIdx(const SCROLL* list) const {
    return list->pitch() == 0 ? 0 : whole((list->start - list->target) / list->pitch());
}

// The clamp keeps the bar in place while the list is pulled into its margin.
float VXGraphics::getScrollBarPos(const SCROLL* list) const {
    return list->range == 0 ? 0 : std::clamp((list->start - list->target) / list->range, 0.0f, 1.0f);
}

void VXGraphics::onScroll(rt::Vec2 start, rt::Vec2 current) {
    // The second area is asked first and so wins where the two overlap.
    if (isInside(start, m_drag.areas.second))
        m_drag.areas.dragged = ScrollArea::Second;
    else if (isInside(start, m_drag.areas.first))
        m_drag.areas.dragged = ScrollArea::First;
    else
        return;
    // A finger that has not moved returns here, before a drag is marked as running.
    if (current == m_touch.lastScrollPoint)
        return;
    m_drag.offset = m_drag.offset + (current - m_touch.lastScrollPoint);
    m_drag.running = true;
    m_touch.lastScrollPoint = current;
    resetTouchInfo();
}

void VXGraphics::onFling(float elapsedMs) {
    if (!m_drag.running || elapsedMs == 0 || m_drag.flingDivisor == 0)
        return;
    // An offset of 140 over 100 ms with divisor 70 gives 140 / 100 / 70 * 500 = 10. This has to
    // run before resetScroll, which clears both the offset and the running flag.
    const auto speed = [&](float offset) { return offset / elapsedMs / m_drag.flingDivisor * flingGain; };
    m_drag.velocity = {speed(m_drag.offset.x), speed(m_drag.offset.y)};
    resetTouchInfo();
}

void VXGraphics::resetScroll() {
    m_drag.offset = {};
    m_drag.running = false;
}
