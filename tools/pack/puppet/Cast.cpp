/*
 * Turns a name such as "figure/NAME/2" into SVG, building a new Figure on each call.
 */
#include "tools/pack/puppet/Cast.h"

#include "tools/pack/anim/Problem.h"
#include "tools/pack/core/Text.h"

namespace pack {

std::optional<std::string> Cast::drawing(const std::string& name) const {
    const std::vector<std::string> words = split(name, '/');
    if (words.size() < 2 || (words[0] != "portrait" && words[0] != "figure"))
        return std::nullopt;
    // Without a third word the costume is 0, the figure's own look; a word that is no number is
    // refused.
    const std::optional<int> costume = words.size() > 2 ? parseNumber<int>(words[2]) : 0;
    if (!has(words[1]) || !costume || words.size() > 3)
        throw Problem("unknown figure '{}'", name);
    const Figure model = figure(words[1]);
    return (words[0] == "portrait" ? model.portrait(*costume) : model.still(*costume)).svg;
}

} // namespace pack
