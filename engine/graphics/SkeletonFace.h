#pragma once

#include "runtime/Geometry.h"

#include <memory>

namespace rt {
class Texture;
}

// A talking face made of "face0N.json" and "face0N.atlas". The desktop plays no skeletons: it shows the atlas's
// picture.
class SkeletonFace {
public:
    // Without its files it stays empty, and draws nothing.
    void load(int variant);
    void release() { m_picture.reset(); }
    bool isLoaded() const { return m_picture != nullptr; }

    // Standing on the point.
    void draw(rt::Vec2 point, bool mirrored) const;

private:
    std::shared_ptr<rt::Texture> m_picture;
};
