#include "Game/units/FloatingText.h"

#include "engine/graphics/VXGraphics.h"

#include <algorithm>
#include <array>
#include <limits>

namespace floating {

namespace {

// More than the battle ever shows at once; a text beyond it is drawn but not remembered.
constexpr std::size_t capacity = 160;
// A button pushes a text this far past its edge.
constexpr float gap = 4;
// A box pushed off one button may land on another.
constexpr int passes = 3;
// A button that takes more than this share of the band is a tap area, not something drawn over the battle.
constexpr float largestButtonShare = 0.25f;

struct Frame {
    std::array<rt::Rect, capacity> boxes{};
    std::size_t count = 0;

    std::span<const rt::Rect> all() const { return std::span(boxes).first(count); }
};

// The frame being painted and the one before it.
std::array<Frame, 2> frames{};
std::size_t current = 0;

Frame& now() {
    return frames[current];
}

const Frame& before() {
    return frames[1 - current];
}

float overlapLength(float start1, float length1, float start2, float length2) {
    return std::max(0.0f, std::min(start1 + length1, start2 + length2) - std::max(start1, start2));
}

float overlapArea(const rt::Rect& a, const rt::Rect& b) {
    return overlapLength(a.x, a.width, b.x, b.width) * overlapLength(a.y, a.height, b.y, b.height);
}

// A box larger than the area keeps its left or top edge inside.
float clampStart(float start, float length, float areaStart, float areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

rt::Rect clampInto(rt::Rect box, const rt::Rect& area) {
    box.x = clampStart(box.x, box.width, area.x, area.width);
    box.y = clampStart(box.y, box.height, area.y, area.height);
    return box;
}

bool inside(const rt::Rect& box, const rt::Rect& area) {
    return box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width &&
           box.y + box.height <= area.y + area.height;
}

float distance(const rt::Rect& a, const rt::Rect& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

bool isKeptOff(const rt::Rect& button, const rt::Rect& area) {
    return overlapArea(button, area) > 0 &&
           button.width * button.height <= largestButtonShare * area.width * area.height;
}

std::span<const VXBUTTON> buttons() {
    return VXGraphics::Instance()->m_buttons.registered();
}

bool onAnyButton(const rt::Rect& box, const rt::Rect& area) {
    return std::ranges::any_of(buttons(), [&](const VXBUTTON& button) {
        return isKeptOff(button.rect(), area) && overlapArea(box, button.rect()) > 0;
    });
}

// The nearest place beside the button, preferring those that stay in the band and off the other buttons.
rt::Rect besides(const rt::Rect& box, const rt::Rect& button, const rt::Rect& band) {
    constexpr float outsideCost = 1e6f;
    constexpr float onButtonCost = 1e4f;
    const std::array<rt::Rect, 4> ways{
        rt::Rect{button.x - gap - box.width, box.y, box.width, box.height},
        rt::Rect{button.x + button.width + gap, box.y, box.width, box.height},
        rt::Rect{box.x, button.y - gap - box.height, box.width, box.height},
        rt::Rect{box.x, button.y + button.height + gap, box.width, box.height},
    };
    const rt::Rect* best = &ways.front();
    float bestCost = std::numeric_limits<float>::max();
    for (const rt::Rect& way : ways) {
        const float cost =
            (inside(way, band) ? 0 : outsideCost) + (onAnyButton(way, band) ? onButtonCost : 0) + distance(way, box);
        if (cost < bestCost) {
            bestCost = cost;
            best = &way;
        }
    }
    return clampInto(*best, band);
}

rt::Rect areaOf(Band band) {
    const VXGraphics& g = *VXGraphics::Instance();
    const rt::Rect battle{0, 0, g.m_width, g.m_bottomPanelHeight};
    if (band == Band::Battle)
        return battle;
    // Under the header's row of buttons, the hero's portrait among them, and the world's name below the portrait.
    constexpr float headerTextDrop = 40;
    float top = 0;
    for (const VXBUTTON& button : buttons()) {
        const rt::Rect rect = button.rect();
        if (isKeptOff(rect, battle) && rect.y <= gap * 2)
            top = std::max(top, rect.y + rect.height);
    }
    top += headerTextDrop;
    return {0, top, g.m_width, g.m_bottomPanelHeight - top};
}

float coveredArea(const rt::Rect& box) {
    float area = 0;
    for (const Frame* frame : std::array<const Frame*, 2>{&now(), &before()}) {
        for (const rt::Rect& other : frame->all())
            area += overlapArea(box, other);
    }
    return area;
}

} // namespace

void newFrame() {
    current = 1 - current;
    now().count = 0;
}

void claim(rt::Rect box) {
    Frame& frame = now();
    if (frame.count < capacity)
        frame.boxes[frame.count++] = box;
}

std::span<const rt::Rect> claimed() {
    return now().all();
}

rt::Rect keepClear(rt::Rect box, Band band) {
    const rt::Rect area = areaOf(band);
    box = clampInto(box, area);
    for (int pass = 0; pass < passes; ++pass) {
        bool moved = false;
        for (const VXBUTTON& button : buttons()) {
            const rt::Rect rect = button.rect();
            if (!isKeptOff(rect, area) || overlapArea(box, rect) <= 0)
                continue;
            box = besides(box, rect, area);
            moved = true;
        }
        if (!moved)
            break;
    }
    return box;
}

rt::Rect keepOnScreen(rt::Rect box) {
    const VXGraphics& g = *VXGraphics::Instance();
    return clampInto(box, {0, 0, g.m_width, g.m_height});
}

rt::Vec2 leastCovered(rt::Rect box, std::span<const rt::Vec2> offsets, Band band) {
    rt::Vec2 best{};
    float least = std::numeric_limits<float>::max();
    for (const rt::Vec2 offset : offsets) {
        const rt::Rect moved = keepClear({box.x + offset.x, box.y + offset.y, box.width, box.height}, band);
        if (const float covered = coveredArea(moved); covered < least) {
            least = covered;
            best = {moved.x - box.x, moved.y - box.y};
        }
        if (least <= 0)
            break;
    }
    return best;
}

float coveredShare(const rt::Rect& a, const rt::Rect& b) {
    const float smaller = std::min(a.width * a.height, b.width * b.height);
    return smaller > 0 ? overlapArea(a, b) / smaller : 0;
}

} // namespace floating
