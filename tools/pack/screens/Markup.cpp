/*
 * Finds where a tag or a whole element ends by searching for angle brackets and counting depth,
 * without building a tree.
 */
#include "tools/pack/screens/Markup.h"

#include "tools/pack/anim/Problem.h"

namespace pack::markup {

// Of the SVG that an error quotes.
constexpr std::size_t quotedLength = 20;

std::size_t endOfTag(std::string_view text, std::size_t start) {
    // A comment may contain '>', so only its full closing sign ends it.
    const std::string_view closer = text.substr(start).starts_with("<!--") ? "-->" : ">";
    const std::size_t end = text.find(closer, start);
    if (end == std::string_view::npos)
        throw Problem("bad SVG: '{}' has no end", text.substr(start, quotedLength));
    return end + closer.size();
}

// For <g><path/></g> the depth goes 1, 1, 0. A comment or declaration at `start` leaves it at 0,
// and so counts as an element by itself.
std::size_t endOfElement(std::string_view text, std::size_t start) {
    int depth = 0;
    for (std::size_t place = start; place != std::string_view::npos; place = text.find('<', place)) {
        const std::string_view tag = text.substr(place, endOfTag(text, place) - place);
        place += tag.size();
        if (tag.starts_with("</"))
            --depth;
        else if (!tag.ends_with("/>") && !tag.starts_with("<!") && !tag.starts_with("<?"))
            ++depth;
        if (depth <= 0)
            return place;
    }
    throw Problem("bad SVG: '{}' is not closed", text.substr(start, quotedLength));
}

} // namespace pack::markup
