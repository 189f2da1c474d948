#pragma once

#include "runtime/Geometry.h"
#include "runtime/render/TexelRuns.h"

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace rt {

class Image;

// The texels of a picture that have any colour, row by row, and for each source asked about the outlines beyond which
// a quad showing it draws nothing, kept for the frames that show it again.
class Outline {
public:
    static constexpr std::size_t mostCuts = 4;
    static constexpr std::size_t mostCorners = 4 + mostCuts;
    static constexpr std::size_t mostTriangles = mostCorners - 2;

    // A convex polygon, in texels from the picture's top left, and the triangles of its corners that draw it.
    struct Polygon {
        std::array<Vec2, mostCorners> corners{};
        std::array<std::array<std::uint8_t, 3>, mostTriangles> triangles{};
        std::uint8_t cornerCount = 0;
        std::uint8_t triangleCount = 0;
        float area = 0;
        // How long the sides are that its triangles share, which are drawn twice where they cross a block of pixels.
        float innerEdges = 0;

        std::span<const Vec2> cornersUsed() const { return {corners.data(), cornerCount}; }
        std::span<const std::array<std::uint8_t, 3>> trianglesUsed() const { return {triangles.data(), triangleCount}; }
    };

    struct Shape {
        // The upright part of the source beyond which no texel that a quad showing it samples has colour: the
        // coloured texels and, for filtering, one texel beside them. Empty when nothing there has colour; the source
        // itself when it reaches out of the picture.
        Rect bounds;
        // The bounds with none, then one and up to all of their corners that hold no colour cut off along diagonals,
        // the largest first; there are `cutCount` cuts. None when the bounds are empty.
        std::array<Polygon, mostCuts + 1> cut{};
        std::size_t cutCount = 0;
    };

    Outline() = default;
    explicit Outline(const Image& image);

    const Shape& of(Rect source);

private:
    Shape shapeOf(Rect source) const;

    int m_width = 0;
    int m_height = 0;
    // The runs of coloured texels.
    TexelRuns m_coloured;
    std::unordered_map<Rect, Shape, RectHash> m_shapes;
    Shape m_unkept;
};

} // namespace rt
