/*
 * Turns requests such as tapping the button drawn from a given frame into taps, drags and waits on
 * the session. A Look is matched against the registered buttons, each match is searched for a
 * point that no other button covers, and the caller taps that point. For buttons in a list,
 * looking and scrolling alternate until one shows, the list stops moving or the tries run out.
 * Buttons and lists are looked up afresh after each gesture, because what was found earlier holds
 * for one frame only.
 */
#include "tools/drive/Hands.h"

#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/VXGraphics.h"
#include "tools/drive/Session.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {

constexpr double pauseSeconds = 0.25;
constexpr double settleSeconds = 0.5;
constexpr double dragSeconds = 0.4;
constexpr double longestHold = 30;

constexpr int mostScrolls = 40;
constexpr float scrollX = 400;
constexpr float listInset = 40;
constexpr float footerHeight = 130;
constexpr double scrollSpeed = 480; // pixels a second: any faster is a fling

std::span<const VXBUTTON> buttons() {
    return VXGraphics::Instance()->m_buttons.registered();
}

// A button in a list reacts only inside the list's view, and only while its own center is in view
// too, so one that is scrolled more than half out does not count.
bool reactsAt(const VXBUTTON& button, rt::Vec2 point) {
    const SCROLL* list = button.scroll;
    return isInside(point, button.rect()) &&
           (!list || (isInside(point, list->view) && isInside(button.center(), list->view)));
}

// Tries the middle first, then four points a fifth of the way in from the edges. Buttons later in
// the span count as lying on top, so a point is free only if none after `index` reacts there. For
// a button at x 100 with width 200, the x values tried are 200, 140 and 260.
std::optional<rt::Vec2> freePointOf(std::size_t index) {
    constexpr rt::Vec2 shares[] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}};
    const VXBUTTON& button = buttons()[index];
    const rt::Rect area = button.rect();
    for (const rt::Vec2 share : shares) {
        const rt::Vec2 point{area.x + area.width * share.x, area.y + area.height * share.y};
        const auto takesIt = [&](const VXBUTTON& other) { return reactsAt(other, point); };
        if (isInside(point, rt::Rect{0, 0, rt::designWidth, rt::designHeight}) && takesIt(button) &&
            std::ranges::none_of(buttons().subspan(index + 1), takesIt))
            return point;
    }
    return std::nullopt;
}

// Valid for this frame only.
SCROLL* listOnScreen() {
    const auto found = std::ranges::find_if(buttons(), [](const VXBUTTON& button) { return button.scroll; });
    return found == buttons().end() ? nullptr : found->scroll;
}

// The stretch of a list in which a finger may drag it.
std::pair<float, float> reachOf(const SCROLL& list) {
    return {list.view.y + listInset,
            std::min(list.view.y + list.view.height, rt::designHeight - footerHeight) - listInset};
}

} // namespace

bool Look::fits(const VXBUTTON& button) const {
    return button.art.ani && button.art.row == row && button.art.frame == frame && button.art.ani->name == animation;
}

std::vector<rt::Vec2> Hands::find(const Look& look) {
    std::vector<rt::Vec2> points;
    for (std::size_t index = 0; index < buttons().size(); ++index) {
        if (const auto point = look.fits(buttons()[index]) ? freePointOf(index) : std::nullopt)
            points.push_back(*point);
    }
    return points;
}

void Hands::pause() {
    m_session.wait(pauseSeconds);
}

void Hands::letSettle() {
    m_session.wait(settleSeconds);
}

void Hands::tapAt(rt::Vec2 point) {
    m_session.tap(point);
    pause();
}

bool Hands::tap(const Look& look) {
    const auto points = find(look);
    // While a tutorial focus is set nothing is tapped, even if the button is in view.
    if (points.empty() || VXGraphics::Instance()->m_tutorialFocus)
        return false;
    tapAt(points.front());
    return true;
}

void Hands::tapFirstButton() {
    if (!buttons().empty())
        tapAt(buttons().front().center());
}

std::optional<rt::Vec2> Hands::reach(const Look& look, int row) {
    for (int scrolls = 0; scrolls < mostScrolls; ++scrolls) {
        SCROLL* list = listOnScreen();
        if (!list)
            break;
        const auto middle = static_cast<float>(VXGraphics::Instance()->getScrollMenuPos(list, row));
        const auto isInRow = [&](rt::Vec2 point) { return std::abs(point.y - middle) < list->itemSize / 2.0f; };
        const auto points = find(look);
        if (const auto found = std::find_if(points.rbegin(), points.rend(), isInRow); found != points.rend())
            return *found;

        // If the finger's stretch runs from 140 to 660, the target is 400, and a row at 900 gives
        // -500: the finger moves up by 500. A row already within `listInset` of the target, or a
        // list that no longer moves, ends the search, since another scroll would show nothing new.
        const auto [top, bottom] = reachOf(*list);
        const float distance = (top + bottom) / 2 - middle;
        if (std::abs(distance) < listInset || !scroll(distance))
            break;
    }
    return std::nullopt;
}

bool Hands::tapInRow(const Look& look, int row) {
    const auto point = reach(look, row);
    if (point)
        tapAt(*point);
    return point.has_value();
}

std::optional<rt::Vec2> Hands::seek(const Look& look) {
    constexpr float stride = 400;
    for (int scrolls = 0; scrolls < mostScrolls; ++scrolls) {
        if (const auto points = find(look); !points.empty())
            return points.front();
        if (!scroll(-stride))
            break;
    }
    return std::nullopt;
}

bool Hands::scroll(float distance) {
    const SCROLL* list = listOnScreen();
    if (!list)
        return false;
    const float before = list->shown;
    const auto [top, bottom] = reachOf(*list);
    // The finger starts at the end that leaves it room to move, and a longer distance is cut to
    // the stretch, so callers repeat the scroll. `top` must not exceed `bottom`, or std::clamp has
    // no defined result.
    const float from = distance < 0 ? bottom : top;
    const float to = std::clamp(from + distance, top, bottom);
    m_session.drag({scrollX, from}, {scrollX, to}, std::abs(to - from) / scrollSpeed);
    letSettle();
    // The pointer from before the drag is stale by now, and the list may be gone altogether.
    list = listOnScreen();
    return list && std::abs(list->shown - before) > listInset / 2;
}

void Hands::holdUntil(rt::Vec2 point, const Done& isDone) {
    m_session.holdUntil(point, isDone, longestHold);
    pause();
}

void Hands::drag(rt::Vec2 from, rt::Vec2 to) {
    m_session.drag(from, to, dragSeconds);
    pause();
}

void Hands::decline() {
    if (!buttons().empty())
        m_session.tap(buttons().back().center());
    letSettle();
}

void Hands::back() {
    m_session.back();
    letSettle();
}

} // namespace drive
