/*
 * Computes the current poses of key-frame objects from their stored poses and deltas. poseFrame
 * starts at the objects without a parent and poseObject descends from there, so a parent is
 * finished before its children are hung on it. Stored poses stay untouched, and a frame can be
 * posed again for another time.
 */
#include "engine/graphics/animation/Posing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ani {
namespace {

constexpr float fullTurn = 360;
constexpr float radiansPerDegree = std::numbers::pi_v<float> / 180;

// The point at `distance` from the origin, `degrees` further round than `direction`.
rt::Vec2 turned(rt::Vec2 direction, float distance, float degrees) {
    const float angle = std::atan2(direction.y, direction.x) + degrees * radiansPerDegree;
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

AniPose blended(const VXAniObjInfo& object, float fraction) {
    const AniPose& from = object.stored;
    const AniPose& by = object.delta;
    return {.position = from.position + by.position * fraction,
            .tint = {from.tint.red + fraction * by.tint.red, from.tint.green + fraction * by.tint.green,
                     from.tint.blue + fraction * by.tint.blue},
            .rotation = from.rotation + fraction * by.rotation,
            .scale = from.scale + by.scale * fraction,
            .alpha = std::clamp(from.alpha + fraction * by.alpha, 0.0f, 1.0f)};
}

void turnWithAnimation(AniPose& pose, float degrees) {
    if (degrees == 0)
        return;
    pose.position = turned(pose.position, std::hypot(pose.position.x, pose.position.y), degrees);
    pose.rotation += degrees;
}

void hangOn(const AniPose& parent, AniPose& pose) {
    pose.alpha *= parent.alpha;
    pose.tint = pose.tint * parent.tint;
    if (parent.scale == rt::Vec2{1, 1} && parent.rotation == 0)
        return;
    // The scales are not squared, so the distance grows with their root. Animations are drawn to suit that.
    const auto [x, y] = pose.position;
    // A child 10 away from a parent with scale 4 ends up 20 away, not 40: the root of 100 * 4.
    const float distance = std::sqrt(x * x * std::abs(parent.scale.x) + y * y * std::abs(parent.scale.y));
    pose.position = turned(pose.position, distance, parent.rotation);
    pose.scale = {pose.scale.x * parent.scale.x, pose.scale.y * parent.scale.y};
    pose.rotation += parent.rotation;
}

} // namespace

void poseObject(ANIFRAME& frame, VXAniObjInfo& object, const PoseContext& context, rt::Vec2 origin) {
    if (!object.visible)
        return;
    // A frame from 200 with length 100 is half blended at time 250. Times outside the frame
    // extrapolate, apart from alpha, which is clamped; a frame without length keeps the stored
    // pose.
    AniPose pose = blended(object, frame.length == 0 ? 0 : (context.time - frame.start) / frame.length);
    pose.position = pose.position * context.size;
    if (context.flip) {
        pose.position.x = -pose.position.x;
        pose.rotation = fullTurn - pose.rotation;
    }

    if (object.parent == noAniIndex) {
        object.unturnedPosition = pose.position;
        // Only top-level objects are turned here: children get the animation's rotation through
        // their parent's.
        turnWithAnimation(pose, context.rotation);
    } else {
        const VXAniObjInfo& parent = frame.objects[object.parent];
        hangOn(parent.current, pose);
        object.unturnedPosition = pose.position;
        // Matters when a child is posed on its own: a hidden parent hides it, and parent.current
        // must be up to date.
        object.visible = parent.visible;
    }
    pose.position = pose.position + origin;
    object.current = pose;

    // Children take the final position, origin included, as their own origin.
    for (const std::uint8_t child : object.children)
        poseObject(frame, frame.objects[child], context, pose.position);
}

void poseFrame(ANIFRAME& frame, const PoseContext& context, rt::Vec2 origin) {
    for (VXAniObjInfo& object : frame.objects) {
        if (object.parent == noAniIndex)
            poseObject(frame, object, context, origin);
    }
}

} // namespace ani
