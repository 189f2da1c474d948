#include "Game/units/FloatingText.h"

#include <array>

namespace floating {

namespace {

// More than the battle ever shows at once; a text beyond it is drawn but not remembered.
constexpr std::size_t capacity = 160;

std::array<rt::Rect, capacity> boxes{};
std::size_t count = 0;

} // namespace

void newFrame() {
    count = 0;
}

void claim(rt::Rect box) {
    if (count < capacity)
        boxes[count++] = box;
}

std::span<const rt::Rect> claimed() {
    return std::span(boxes).first(count);
}

} // namespace floating
