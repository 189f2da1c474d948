#pragma once

#include "runtime/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

class Image;

// The runs of a picture's texels of one kind, row by row, for the shapes kept per source to be found from.
struct TexelRuns {
    TexelRuns() = default;
    // The kind is told by a texel's alpha.
    TexelRuns(const Image& image, bool (*isOfKind)(std::uint8_t alpha));

    // Where each row's runs begin in `edges`, and one past the last row's.
    std::vector<std::uint32_t> starts;
    // The first texel of each run and the one after its last.
    std::vector<std::uint16_t> edges;
};

// For what is kept per source: a rectangle's four values as they stand.
struct RectHash {
    std::size_t operator()(const Rect& rect) const;
};

} // namespace rt
