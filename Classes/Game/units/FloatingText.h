#pragma once

#include "runtime/Geometry.h"

#include <span>

// Where the battle's floating texts may lie: numbers, buff texts and skill tags. They keep to the battle's band of the
// screen, stay off the buttons drawn over it, and each new one starts where it covers the fewest others.
namespace floating {

// Forgets the boxes of the frame before last; the battle calls it as it starts to paint a frame.
void newFrame();

// Remembers where a floating text is drawn in this frame.
void claim(rt::Rect box);

// The boxes claimed in the frame being painted, or after it, in the frame that has just been painted.
std::span<const rt::Rect> claimed();

// Where floating texts keep to: all of the battle, or only what the header leaves of it, for a text too wide to slip
// between the header's buttons and texts.
enum class Band { Battle, UnderHeader };

// The box moved inside the band and off the buttons that the last frame drew over it.
rt::Rect keepClear(rt::Rect box, Band band = Band::Battle);

// The same, inside the whole screen and without regard to buttons.
rt::Rect keepOnScreen(rt::Rect box);

// Of the offsets, the first that moves the box, once kept clear, where it covers the least of the boxes claimed in
// this frame and the one before; with the move that kept it clear.
rt::Vec2 leastCovered(rt::Rect box, std::span<const rt::Vec2> offsets, Band band = Band::Battle);

// How much of the smaller of two boxes the other covers, from 0 to 1.
float coveredShare(const rt::Rect& a, const rt::Rect& b);

inline rt::Rect centredOn(rt::Vec2 centre, rt::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

inline rt::Vec2 centreOf(const rt::Rect& box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

} // namespace floating
