#pragma once

#include "runtime/Geometry.h"

#include <span>

// Where the battle's floating texts were drawn: numbers, buff texts and skill tags, for scripts that look at a frame.
namespace floating {

// Forgets the boxes of the frame before; the battle calls it as it starts to paint a frame.
void newFrame();

// Remembers where a floating text is drawn in this frame.
void claim(rt::Rect box);

// The boxes claimed in the frame being painted, or after it, in the frame that has just been painted.
std::span<const rt::Rect> claimed();

inline rt::Rect centredOn(rt::Vec2 centre, rt::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

} // namespace floating
