#pragma once

#include <string_view>

namespace pack::markup {

// Just enough of XML to cut SVG into elements; librsvg judges the rest. `start` is the place of a '<'.

// The place after the tag or comment that begins at `start`.
std::size_t endOfTag(std::string_view text, std::size_t start);
// The place after the element that begins at `start`, with all that it holds.
std::size_t endOfElement(std::string_view text, std::size_t start);

} // namespace pack::markup
