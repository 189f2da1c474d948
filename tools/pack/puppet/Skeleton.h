#pragma once

#include "tools/pack/core/Yaml.h"

namespace pack {

// In the rig's units. A rig faces right, stands on (0, 0), and y runs downwards.
struct Point {
    double x = 0;
    double y = 0;
};

// A list of two numbers, or one number for both.
Point readPoint(const Yaml& node, Point fallback = {});

// Where a bone is: in a pose relative to its rest, and once placed relative to the figure's origin.
struct Transform {
    double turn = 0; // degrees, clockwise
    Point at;
    Point scale{1, 1};
    double alpha = 1;

    Point apply(Point local) const;
};

// One transform for each bone.
using Pose = std::vector<Transform>;

Pose blend(const Pose& from, const Pose& to, double share);

struct Bone {
    std::string name;
    Location where;
    std::optional<std::size_t> parent;
    // The bone whose turn it inherits. A weapon that turns with the torso is aimed without regard to the arm.
    std::optional<std::size_t> turnsWith;
    Point at;
    // Stretches the bone's art and its joints, but not the art of its children.
    Point shape{1, 1};
    // Takes its parent's shape as well, as a hat does the head's.
    bool fitted = false;
    int layer = 0;
    std::vector<std::string> slots;
    bool shaded = false;
    // Shown only by the keys that ask for it.
    bool hidden = false;
};

class Skeleton {
public:
    explicit Skeleton(const Yaml& bones);

    // Parents come before their children.
    const std::vector<Bone>& bones() const { return m_bones; }
    std::size_t indexOf(const std::string& name, const Location& where) const;
    // From the back to the front.
    std::vector<std::size_t> drawingOrder() const;

    Pose rest() const;
    Pose place(const Pose& pose) const;

private:
    std::size_t add(const Yaml& bones, const std::string& name, const Location& where, std::size_t depth);

    std::vector<Bone> m_bones;
};

} // namespace pack
