#pragma once

#include "runtime/scene/Nodes.h"

#include <optional>

struct VXAnimationInfo;

namespace drive {

// How the sprites of one image of an animation show, by which they are told from the rest of a frame.
struct ImageLook {
    const rt::Texture* texture = nullptr;
    rt::Rect source;

    bool shows(const rt::Sprite& sprite) const { return sprite.texture == texture && sprite.source == source; }
};

// Nothing for an object that is no image, or whose sheet is not loaded.
std::optional<ImageLook> imageLook(const VXAnimationInfo* ani, int row, int frame, int object);

} // namespace drive
