#include "runtime/render/OpaqueRuns.h"

#include "runtime/scene/Image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace rt {

namespace {

constexpr std::uint8_t solid = 255;

} // namespace

std::size_t OpaqueRuns::RectHash::operator()(const Rect& rect) const {
    std::size_t hash = 0;
    for (const float value : {rect.x, rect.y, rect.width, rect.height})
        hash = hash * 31 + std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(value));
    return hash;
}

OpaqueRuns::OpaqueRuns(const Image& image) : m_width(image.width()), m_height(image.height()) {
    m_rowStarts.reserve(static_cast<std::size_t>(m_height) + 1);
    for (int y = 0; y < m_height; ++y) {
        m_rowStarts.push_back(static_cast<std::uint32_t>(m_runs.size()));
        bool inRun = false;
        for (int x = 0; x < m_width; ++x) {
            if ((image.at(x, y).a == solid) != inRun) {
                m_runs.push_back(static_cast<std::uint16_t>(x));
                inRun = !inRun;
            }
        }
        if (inRun)
            m_runs.push_back(static_cast<std::uint16_t>(m_width));
    }
    m_rowStarts.push_back(static_cast<std::uint32_t>(m_runs.size()));
}

Rect OpaqueRuns::core(Rect source) {
    const auto known = m_cores.find(source);
    if (known != m_cores.end())
        return known->second;
    // The texels that the source touches.
    const int left = std::max(static_cast<int>(std::floor(source.x)), 0);
    const int top = std::max(static_cast<int>(std::floor(source.y)), 0);
    const int right = std::min(static_cast<int>(std::ceil(source.x + source.width)), m_width);
    const int bottom = std::min(static_cast<int>(std::ceil(source.y + source.height)), m_height);
    Rect found{source.x, source.y, 0, 0};
    if (source.width > 0 && source.height > 0 && left < right && top < bottom) {
        const Rect block = largestBlock(left, top, right, bottom);
        // Sampled anywhere from the centres of its outer texels in, a block gives only its own texels; a core keeps
        // half a texel more from those centres, and a texel from the source's edges, so that rounding in the drawing
        // never takes it past them.
        constexpr float inset = 1;
        const float coreLeft = std::max(block.x, source.x) + inset;
        const float coreTop = std::max(block.y, source.y) + inset;
        const float coreRight = std::min(block.x + block.width, source.x + source.width) - inset;
        const float coreBottom = std::min(block.y + block.height, source.y + source.height) - inset;
        constexpr float thinnest = 1;
        if (coreRight - coreLeft >= thinnest && coreBottom - coreTop >= thinnest)
            found = {coreLeft, coreTop, coreRight - coreLeft, coreBottom - coreTop};
    }
    m_cores.emplace(source, found);
    return found;
}

// Of the blocks of opaque texels within the bounds, the one whose centres span the most area: each row raises a
// column's count of opaque texels above it, and a stack of rising counts finds, for each, the widest block as high.
Rect OpaqueRuns::largestBlock(int left, int top, int right, int bottom) const {
    const auto width = static_cast<std::size_t>(right - left);
    std::vector<std::uint8_t> opaque(width);
    std::vector<int> heights(width + 1); // the last stays 0 and empties the stack
    std::vector<std::size_t> rising;
    Rect best;
    long bestArea = 0;
    for (int row = top; row < bottom; ++row) {
        markRow(row, left, opaque);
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

void OpaqueRuns::markRow(int row, int left, std::vector<std::uint8_t>& opaque) const {
    std::ranges::fill(opaque, 0);
    const int right = left + static_cast<int>(opaque.size());
    for (std::uint32_t run = m_rowStarts[row]; run < m_rowStarts[row + 1]; run += 2) {
        const int from = std::max<int>(m_runs[run], left);
        const int to = std::min<int>(m_runs[run + 1], right);
        for (int x = from; x < to; ++x)
            opaque[x - left] = 1;
    }
}

} // namespace rt
