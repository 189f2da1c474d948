#pragma once

#include "engine/graphics/VXAnimationInfo.h"

// Blends the objects of a key frame and hangs children on their parents. The result is each object's `current` pose.
namespace ani {

struct PoseContext {
    float time = 0; // ms from the start of the row
    float size = 1;
    float rotation = 0;
    bool flip = false;
};

// Poses a visible object and its descendants. `origin` is added to its position.
void poseObject(ANIFRAME& frame, VXAniObjInfo& object, const PoseContext& context, rt::Vec2 origin);
// Poses every visible top-level object.
void poseFrame(ANIFRAME& frame, const PoseContext& context, rt::Vec2 origin);

} // namespace ani
