#pragma once

#include <algorithm>

// No text is drawn smaller than 20 pixels, whatever size its place asks for.
constexpr float legible(float fontSize) {
    return std::max(fontSize, 20.0f / 35);
}
