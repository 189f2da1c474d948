#pragma once

#include "runtime/Geometry.h"
#include "runtime/render/TexelRuns.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace rt {

class Image;

// The opaque texels of a picture, row by row and exact to the texel, and the largest parts of each source asked about
// that can be drawn without blending, kept for the frames that show it again.
class OpaqueRuns {
public:
    OpaqueRuns() = default;
    explicit OpaqueRuns(const Image& image);

    // The upright rectangle inside `source` of about the most area from which linear filtering takes only opaque
    // texels: a block of them without the outer texel of each side, and a texel inside the source. Empty when none of
    // at least a texel each way lies there.
    Rect core(Rect source);
    // Up to `mostCores` such rectangles, apart from each other, largest first: the core, then the core of what
    // remains of the source's opaque texels without the blocks already found, and so on while each has at least a
    // quarter of the first one's area. None for a source whose core is empty.
    std::span<const Rect> cores(Rect source);

    static constexpr std::size_t mostCores = 4;

private:
    // In whole texels; the texels of the blocks `taken` do not count as opaque.
    Rect largestBlock(int left, int top, int right, int bottom, std::span<const Rect> taken) const;
    // Marks the opaque texels of a row from `left` on, one for each entry of `opaque`, but for those `taken`.
    void markRow(int row, int left, std::vector<std::uint8_t>& opaque, std::span<const Rect> taken) const;
    // The core of the source within a block; empty when it has no room.
    static Rect coreOf(Rect source, Rect block);

    int m_width = 0;
    int m_height = 0;
    TexelRuns m_opaque;
    std::unordered_map<Rect, std::vector<Rect>, RectHash> m_cores;
};

} // namespace rt
