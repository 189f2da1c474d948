#pragma once

#include "tools/pack/puppet/Skeleton.h"

namespace pack {

class Figure;

// One frame of a baked motion.
struct Moment {
    // Placed: every bone relative to the figure's origin.
    Pose pose;
    std::string mood;
    int start = 0; // in time units, as is the length
    int length = 1;
    // The key that this frame starts on, if any.
    Yaml key;
};

inline constexpr int motionTimeUnit = 10; // milliseconds

// The engine blends frames in straight lines and knows no easing, so a motion is baked into frames that lie close
// enough for arcs to look round and joints to hold.
std::vector<Moment> bake(const Figure& figure, const Yaml& motion, double pace);

} // namespace pack
