#pragma once

#include "runtime/Geometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

class Image;

// The opaque texels of a picture, row by row and exact to the texel, and the largest part of each source asked about
// that can be drawn without blending, kept for the frames that show it again.
class OpaqueRuns {
public:
    OpaqueRuns() = default;
    explicit OpaqueRuns(const Image& image);

    // The upright rectangle inside `source` of about the most area from which linear filtering takes only opaque
    // texels: a block of them without the outer texel of each side, and a texel inside the source. Empty when none of
    // at least a texel each way lies there.
    Rect core(Rect source);

private:
    struct RectHash {
        std::size_t operator()(const Rect& rect) const;
    };

    // In whole texels.
    Rect largestBlock(int left, int top, int right, int bottom) const;
    // Marks the opaque texels of a row from `left` on, one for each entry of `opaque`.
    void markRow(int row, int left, std::vector<std::uint8_t>& opaque) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_rowStarts; // where each row's runs begin in `m_runs`, and one past the last row's
    std::vector<std::uint16_t> m_runs;      // the first texel of each run and the one after its last
    std::unordered_map<Rect, Rect, RectHash> m_cores;
};

} // namespace rt
