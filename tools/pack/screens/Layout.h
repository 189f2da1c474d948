#pragma once

#include "tools/pack/screens/Piece.h"

namespace pack {

// Gives pieces their numbers in a frame, so that they are drawn in the order of their list. What has to become one
// object is drawn as one image or, where that would be wasteful, moved to a frame after the animation's own rows.
class Layout {
public:
    // The animation must have all its own rows by now.
    explicit Layout(Animation& animation) : m_animation(animation), m_firstSpareRow(animation.rows.size()) {}

    // For frames that are drawn by object number.
    std::vector<Object> still(const std::vector<Piece>& pieces);
    // For key frames, which have a drawing order of their own and a hierarchy.
    std::vector<Object> keyed(const std::vector<Piece>& pieces);

    // Adds the frames that hold the parts of objects to the animation.
    void finish();

private:
    class Slots;

    void fill(Slots& slots, const std::vector<int>& free, std::vector<Piece>& pieces);
    Object objectOf(const Piece& piece, bool moves);
    Object nest(const Piece& piece, Object object);

    Animation& m_animation;
    int m_firstSpareRow = 0;
    std::vector<std::vector<Object>> m_spareFrames;
};

} // namespace pack
