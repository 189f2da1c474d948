#include "runtime/render/OpaqueRuns.h"

#include "runtime/scene/Image.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr std::uint8_t solid = 255;

// A core after the first is kept only if it has at least this share of the first one's area: the strips beside a
// disc's square hide too little to pay for their quads.
constexpr float leastShareOfFirst = 0.25f;

float areaOf(Rect rect) {
    return rect.width * rect.height;
}

} // namespace

OpaqueRuns::OpaqueRuns(const Image& image)
    : m_width(image.width()), m_height(image.height()),
      m_opaque(image, [](std::uint8_t alpha) { return alpha == solid; }) {}

Rect OpaqueRuns::core(Rect source) {
    const std::span<const Rect> found = cores(source);
    return found.empty() ? Rect{source.x, source.y, 0, 0} : found.front();
}

std::span<const Rect> OpaqueRuns::cores(Rect source) {
    const auto known = m_cores.find(source);
    if (known != m_cores.end())
        return known->second;
    // The texels that the source touches.
    const int left = std::max(static_cast<int>(std::floor(source.x)), 0);
    const int top = std::max(static_cast<int>(std::floor(source.y)), 0);
    const int right = std::min(static_cast<int>(std::ceil(source.x + source.width)), m_width);
    const int bottom = std::min(static_cast<int>(std::ceil(source.y + source.height)), m_height);
    std::vector<Rect> found;
    std::vector<Rect> blocks;
    if (source.width > 0 && source.height > 0 && left < right && top < bottom) {
        while (found.size() < mostCores) {
            const Rect block = largestBlock(left, top, right, bottom, blocks);
            const Rect core = coreOf(source, block);
            if (core.width <= 0 || (!found.empty() && areaOf(core) < areaOf(found.front()) * leastShareOfFirst))
                break;
            blocks.push_back(block);
            found.push_back(core);
        }
    }
    return m_cores.emplace(source, std::move(found)).first->second;
}

// Sampled anywhere from the centres of its outer texels in, a block gives only its own texels; a core keeps half a
// texel more from those centres, and a texel from the source's edges, so that rounding in the drawing never takes it
// past them.
Rect OpaqueRuns::coreOf(Rect source, Rect block) {
    constexpr float inset = 1;
    const float coreLeft = std::max(block.x, source.x) + inset;
    const float coreTop = std::max(block.y, source.y) + inset;
    const float coreRight = std::min(block.x + block.width, source.x + source.width) - inset;
    const float coreBottom = std::min(block.y + block.height, source.y + source.height) - inset;
    constexpr float thinnest = 1;
    if (block.width <= 0 || coreRight - coreLeft < thinnest || coreBottom - coreTop < thinnest)
        return {source.x, source.y, 0, 0};
    return {coreLeft, coreTop, coreRight - coreLeft, coreBottom - coreTop};
}

// Of the blocks of opaque texels within the bounds, the one whose centres span the most area: each row raises a
// column's count of opaque texels above it, and a stack of rising counts finds, for each, the widest block as high.
Rect OpaqueRuns::largestBlock(int left, int top, int right, int bottom, std::span<const Rect> taken) const {
    const auto width = static_cast<std::size_t>(right - left);
    std::vector<std::uint8_t> opaque(width);
    std::vector<int> heights(width + 1); // the last stays 0 and empties the stack
    std::vector<std::size_t> rising;
    Rect best;
    long bestArea = 0;
    for (int row = top; row < bottom; ++row) {
        markRow(row, left, opaque, taken);
        for (std::size_t column = 0; column < width; ++column)
            heights[column] = opaque[column] ? heights[column] + 1 : 0;
        rising.clear();
        for (std::size_t column = 0; column <= width; ++column) {
            while (!rising.empty() && heights[rising.back()] >= heights[column]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const std::size_t from = rising.empty() ? 0 : rising.back() + 1;
                const long area = static_cast<long>(column - from - 1) * (height - 1);
                if (height > 1 && column - from > 1 && area > bestArea) {
                    bestArea = area;
                    best = {static_cast<float>(left) + static_cast<float>(from), static_cast<float>(row + 1 - height),
                            static_cast<float>(column - from), static_cast<float>(height)};
                }
            }
            rising.push_back(column);
        }
    }
    return best;
}

void OpaqueRuns::markRow(int row, int left, std::vector<std::uint8_t>& opaque, std::span<const Rect> taken) const {
    std::ranges::fill(opaque, 0);
    const int right = left + static_cast<int>(opaque.size());
    for (std::uint32_t run = m_opaque.starts[row]; run < m_opaque.starts[row + 1]; run += 2) {
        const int from = std::max<int>(m_opaque.edges[run], left);
        const int to = std::min<int>(m_opaque.edges[run + 1], right);
        for (int x = from; x < to; ++x)
            opaque[x - left] = 1;
    }
    for (const Rect& block : taken) {
        if (row < block.y || row >= block.y + block.height)
            continue;
        const int from = std::max(static_cast<int>(block.x), left);
        const int to = std::min(static_cast<int>(block.x + block.width), right);
        for (int x = from; x < to; ++x)
            opaque[x - left] = 0;
    }
}

} // namespace rt
