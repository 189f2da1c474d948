/*
 * Scans a picture row by row into one flat list of run edges with an index per row, and hashes
 * rectangles by their bits.
 */
#include "runtime/render/TexelRuns.h"

#include "runtime/scene/Image.h"

#include <bit>
#include <functional>

namespace rt {

TexelRuns::TexelRuns(const Image& image, bool (*isOfKind)(std::uint8_t alpha)) {
    const int width = image.width();
    starts.reserve(static_cast<std::size_t>(image.height()) + 1);
    for (int y = 0; y < image.height(); ++y) {
        starts.push_back(static_cast<std::uint32_t>(edges.size()));
        bool inRun = false;
        for (int x = 0; x < width; ++x) {
            // Only a change of kind is stored: a row of no, yes, yes, no gives 1 and 3.
            if (isOfKind(image.at(x, y).a) != inRun) {
                edges.push_back(static_cast<std::uint16_t>(x));
                inRun = !inRun;
            }
        }
        // Closes a run that reaches the right border, so edges stay paired.
        if (inRun)
            edges.push_back(static_cast<std::uint16_t>(width));
    }
    // Lets the last row, too, end at the next entry.
    starts.push_back(static_cast<std::uint32_t>(edges.size()));
}

std::size_t RectHash::operator()(const Rect& rect) const {
    constexpr std::size_t multiplier = 31;
    std::size_t hash = 0;
    // Multiplying between values makes their order count.
    for (const float value : {rect.x, rect.y, rect.width, rect.height})
        hash = hash * multiplier + std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(value));
    return hash;
}

} // namespace rt
