#pragma once

#include "runtime/Geometry.h"

#include <cmath>
#include <numbers>

// With y up, angles run counter-clockwise.
namespace rt {

inline Vec2 direction(float degrees) {
    if (degrees == 0)
        return {1, 0};
    const float radians = degrees * (std::numbers::pi_v<float> / 180);
    return {std::cos(radians), std::sin(radians)};
}

constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

constexpr Vec2 perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

// `turn` is the direction of the angle to turn by.
constexpr Vec2 rotated(Vec2 v, Vec2 turn) {
    return turn * v.x + perpendicular(turn) * v.y;
}

// Zero stays zero.
inline Vec2 normalized(Vec2 v) {
    const float length = std::sqrt(dot(v, v));
    return length > 0 ? v * (1 / length) : Vec2{};
}

} // namespace rt
