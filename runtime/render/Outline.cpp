#include "runtime/render/Outline.h"

#include "runtime/scene/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// Linear filtering mixes a texel into what is drawn up to half a texel beyond it; a whole one leaves room for rounding.
constexpr float reach = 1;

// A side of a half-plane: the points whose dot product with `normal` is at least `least`.
struct HalfPlane {
    Vec2 normal;
    float least = 0;

    float beyond(Vec2 point) const { return point.x * normal.x + point.y * normal.y - least; }
};

using Corners = std::array<Vec2, Outline::mostCorners>;

// Keeps what of a convex polygon lies on the inner side of the half-plane. Each cut adds a corner at most; should
// rounding make it add more than there is room for, the polygon is left as it was, which holds all that it would.
std::size_t clip(Corners& corners, std::size_t count, const HalfPlane& plane) {
    Corners kept{};
    std::size_t keptCount = 0;
    bool isFull = false;
    const auto keep = [&](Vec2 point) {
        if (keptCount > 0 && kept[keptCount - 1] == point)
            return;
        if (keptCount == kept.size())
            isFull = true;
        else
            kept[keptCount++] = point;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 from = corners[i];
        const Vec2 to = corners[(i + 1) % count];
        const float fromBeyond = plane.beyond(from), toBeyond = plane.beyond(to);
        if (fromBeyond >= 0)
            keep(from);
        if ((fromBeyond < 0) != (toBeyond < 0))
            keep(from + (to - from) * (fromBeyond / (fromBeyond - toBeyond)));
    }
    if (keptCount > 1 && kept[keptCount - 1] == kept[0])
        --keptCount;
    if (isFull || keptCount < 3)
        return count;
    corners = kept;
    return keptCount;
}

float areaOf(const Corners& corners, std::size_t count) {
    float twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 from = corners[i], to = corners[(i + 1) % count];
        twice += from.x * to.y - from.y * to.x;
    }
    return std::abs(twice) / 2;
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Cuts the polygon into triangles whose shared sides are as short as they can be: of the polygons between two
// corners, each is cut by the corner that makes the sum least.
void triangulate(Outline::Polygon& polygon) {
    constexpr std::size_t most = Outline::mostCorners;
    const std::size_t count = polygon.cornerCount;
    std::array<std::array<float, most>, most> least{};
    std::array<std::array<std::uint8_t, most>, most> cutAt{};
    const auto side = [&](std::size_t from, std::size_t to) {
        return to - from > 1 ? distance(polygon.corners[from], polygon.corners[to]) : 0.0f;
    };
    for (std::size_t span = 2; span < count; ++span) {
        for (std::size_t from = 0; from + span < count; ++from) {
            const std::size_t to = from + span;
            least[from][to] = std::numeric_limits<float>::max();
            for (std::size_t at = from + 1; at < to; ++at) {
                const float sum = least[from][at] + least[at][to] + side(from, at) + side(at, to);
                if (sum < least[from][to]) {
                    least[from][to] = sum;
                    cutAt[from][to] = static_cast<std::uint8_t>(at);
                }
            }
        }
    }
    polygon.triangleCount = 0;
    polygon.innerEdges = count >= 3 ? least[0][count - 1] : 0;
    const auto add = [&](const auto& self, std::size_t from, std::size_t to) -> void {
        if (to - from < 2)
            return;
        const std::size_t at = cutAt[from][to];
        polygon.triangles[polygon.triangleCount++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(at),
                                                      static_cast<std::uint8_t>(to)};
        self(self, from, at);
        self(self, at, to);
    };
    if (count >= 3)
        add(add, 0, count - 1);
}

} // namespace

Outline::Outline(const Image& image)
    : m_width(image.width()), m_height(image.height()),
      m_coloured(image, [](std::uint8_t alpha) { return alpha != 0; }) {}

const Outline::Shape& Outline::of(Rect source) {
    // A source that is not a number would never be found again, and fill the cache frame by frame.
    if (!std::isfinite(source.x + source.y + source.width + source.height)) {
        m_unkept = shapeOf(source);
        return m_unkept;
    }
    const auto known = m_shapes.find(source);
    if (known != m_shapes.end())
        return known->second;
    return m_shapes.emplace(source, shapeOf(source)).first->second;
}

// Each coloured texel shows within a square a texel wider on each side; an outline is the source's part that holds all
// those squares, bounded up, down, across and along some of the diagonals.
Outline::Shape Outline::shapeOf(Rect source) const {
    Shape shape;
    const float right = source.x + source.width, bottom = source.y + source.height;
    const auto setBounds = [&](Rect bounds) {
        shape.bounds = bounds;
        Polygon& whole = shape.cut[0];
        const float boundsRight = bounds.x + bounds.width, boundsBottom = bounds.y + bounds.height;
        whole.corners = {Vec2{bounds.x, bounds.y}, Vec2{boundsRight, bounds.y}, Vec2{boundsRight, boundsBottom},
                         Vec2{bounds.x, boundsBottom}};
        whole.cornerCount = 4;
        whole.area = bounds.width * bounds.height;
        triangulate(whole);
    };
    if (!(source.width > 0 && source.height > 0)) {
        shape.bounds = {source.x, source.y, 0, 0};
        return shape;
    }
    const bool inPicture = source.x >= 0 && source.y >= 0 && right <= m_width && bottom <= m_height;
    if (m_width == 0 || !inPicture) {
        setBounds(source);
        return shape;
    }
    // The texels that filtering may take into the source.
    const int firstColumn = std::max(static_cast<int>(std::floor(source.x)) - 1, 0);
    const int endColumn = std::min(static_cast<int>(std::ceil(right)) + 1, m_width);
    const int firstRow = std::max(static_cast<int>(std::floor(source.y)) - 1, 0);
    const int endRow = std::min(static_cast<int>(std::ceil(bottom)) + 1, m_height);
    constexpr float none = std::numeric_limits<float>::max();
    float left = none, top = none, sumLeast = none, differenceLeast = none;
    float farRight = -none, farBottom = -none, sumMost = -none, differenceMost = -none;
    for (int row = firstRow; row < endRow; ++row) {
        for (std::uint32_t run = m_coloured.starts[row]; run < m_coloured.starts[row + 1]; run += 2) {
            const int from = std::max<int>(m_coloured.edges[run], firstColumn);
            const int to = std::min<int>(m_coloured.edges[run + 1], endColumn);
            if (from >= to)
                continue;
            const float runLeft = from - reach, runRight = to + reach;
            const float runTop = row - reach, runBottom = row + 1 + reach;
            left = std::min(left, runLeft);
            farRight = std::max(farRight, runRight);
            top = std::min(top, runTop);
            farBottom = std::max(farBottom, runBottom);
            sumLeast = std::min(sumLeast, runLeft + runTop);
            sumMost = std::max(sumMost, runRight + runBottom);
            differenceLeast = std::min(differenceLeast, runLeft - runBottom);
            differenceMost = std::max(differenceMost, runRight - runTop);
        }
    }
    if (left == none) {
        shape.bounds = {source.x, source.y, 0, 0};
        return shape;
    }
    left = std::max(left, source.x);
    top = std::max(top, source.y);
    farRight = std::min(farRight, right);
    farBottom = std::min(farBottom, bottom);
    setBounds({left, top, farRight - left, farBottom - top});

    struct Cut {
        HalfPlane plane;
        float area = 0;
    };
    std::array<Cut, mostCuts> cuts{
        {{{{1, 1}, sumLeast}}, {{{-1, -1}, -sumMost}}, {{{1, -1}, differenceLeast}}, {{{-1, 1}, -differenceMost}}}};
    const Polygon& whole = shape.cut[0];
    for (Cut& cut : cuts) {
        Corners corners = whole.corners;
        cut.area = whole.area - areaOf(corners, clip(corners, whole.cornerCount, cut.plane));
    }
    std::ranges::sort(cuts, std::greater{}, &Cut::area);
    for (const Cut& cut : cuts) {
        if (!(cut.area > 0))
            break;
        const Polygon& before = shape.cut[shape.cutCount];
        Polygon& after = shape.cut[++shape.cutCount];
        after.corners = before.corners;
        after.cornerCount = static_cast<std::uint8_t>(clip(after.corners, before.cornerCount, cut.plane));
        after.area = areaOf(after.corners, after.cornerCount);
        triangulate(after);
    }
    return shape;
}

} // namespace rt
