#pragma once

#include "runtime/Geometry.h"

#include <cstdint>
#include <vector>

namespace rt {

class Image;

// Which parts of a picture are wholly opaque, in square cells. A sprite can tell from it in a few steps whether what it
// shows needs blending.
class Opacity {
public:
    static constexpr int cellSide = 16;

    Opacity() = default;
    explicit Opacity(const Image& image);

    // Whether every texel that a quad showing `source` can sample is opaque: those inside it and, for filtering,
    // those beside its edges. False for a source that reaches out of the picture.
    bool covers(Rect source) const;

private:
    // How many cells that hold a translucent texel lie in the columns and rows from the first ones up to the end ones.
    std::uint32_t translucentIn(int firstColumn, int firstRow, int endColumn, int endRow) const;
    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    // How many cells that hold a translucent texel lie above and left of a corner of cells: a summed-area table with
    // one more row and column than there are cells.
    std::vector<std::uint32_t> m_translucent;
};

} // namespace rt
