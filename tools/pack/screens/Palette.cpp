/*
 * Resolves colour names and hex codes to RGB numbers and writes them into SVG text in place of
 * @colours. The constructor fills one map, and the const methods only read it afterwards. Lookups
 * go through tones(), which gives a base colour with its shade and highlight; rgb() keeps the
 * base, and tint() and paint() put it in the form they need.
 */
#include "tools/pack/screens/Palette.h"

#include "tools/pack/anim/Animation.h"
#include "tools/pack/anim/Problem.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/core/Yaml.h"

#include <cmath>

namespace pack {
namespace {

constexpr Rgb shadow{0x1b, 0x15, 0x30};
constexpr Rgb white{0xff, 0xff, 0xff};
constexpr double fullComponent = 0xff;
// How far a colour's shade goes towards the shadow.
constexpr double shadeShare = 0.3;
// "#rgb" and "#rrggbb".
constexpr std::size_t shortHexLength = 4;
constexpr std::size_t longHexLength = 7;
constexpr int hexBase = 16;

// Each component is rounded on its own. The shade of white has 255 + 0.3 * (27 - 255) = 186.6 as
// its first component, stored as 187.
Rgb mix(Rgb from, Rgb to, double share) {
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<int>(std::lround(std::lerp(from[i], to[i], share)));
    return from;
}

Rgb parseHex(std::string_view color) {
    const bool isShort = color.size() == shortHexLength;
    if (!color.starts_with('#') || (!isShort && color.size() != longHexLength) ||
        color.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos)
        throw Problem("unknown colour '{}'", color);
    Rgb rgb{};
    // In the short form each digit is doubled, so "#1af" reads the same as "#11aaff".
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = std::stoi(isShort ? std::string(2, color[1 + i]) : std::string(color.substr(1 + 2 * i, 2)), nullptr,
                           hexBase);
    return rgb;
}

bool isColorCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) || character == '#' || character == '.';
}

} // namespace

Palette::Palette(const fs::path& file) {
    const Yaml colors = fs::exists(file) ? Yaml::load(file) : Yaml();
    for (const auto& entry : colors.entries()) {
        const std::vector<std::string> given = split(entry.second.text(), ' ');
        // The right side is worked out before the name enters the map, so a colour can refer only
        // to names that were entered earlier in this loop. A single colour that is such a name
        // also takes over its shade and highlight.
        m_colors[entry.first] = at(entry.second.where(), [&] {
            if (given.size() == 1)
                return tones(given.front());
            if (given.size() != 3)
                throw Problem("expected a colour, or a colour with its shade and its highlight");
            return Tones{rgb(given[0]), rgb(given[1]), rgb(given[2])};
        });
    }
}

Palette::Tones Palette::tonesAround(Rgb base) {
    return {base, mix(base, shadow, shadeShare), mix(base, white, 0.5)};
}

Palette::Tones Palette::tones(std::string_view color) const {
    // Only the last suffix is cut off here, so suffixes can be chained: "red.dark.light" first
    // finds the shade of red, then the highlight around that shade.
    const std::string_view stem = color.substr(0, color.rfind('.'));
    if (color.ends_with(".dark"))
        return tonesAround(tones(stem).dark);
    if (color.ends_with(".light"))
        return tonesAround(tones(stem).light);
    const auto named = m_colors.find(color);
    return named != m_colors.end() ? named->second : tonesAround(parseHex(color));
}

Rgb Palette::tint(std::string_view color) const {
    Rgb percent = rgb(color);
    for (int& component : percent)
        component = static_cast<int>(std::lround(component * fullPercent / fullComponent));
    return percent;
}

std::string Palette::paint(std::string_view svg, const Variables& swaps) const {
    std::string result;
    for (std::size_t mark; (mark = svg.find('@')) != std::string_view::npos;) {
        result += svg.substr(0, mark);
        svg.remove_prefix(mark + 1);
        // The full stop counts as part of a colour, so that "@red.dark" is taken whole.
        std::string color(svg.begin(), std::ranges::find_if_not(svg, isColorCharacter));
        svg.remove_prefix(color.size());
        // Only the part before the first full stop is swapped. With red swapped for blue,
        // "@red.dark" becomes "blue.dark" and keeps its suffix.
        if (const auto swap = swaps.find(color.substr(0, color.find('.'))); swap != swaps.end())
            color.replace(0, swap->first.size(), swap->second);
        result += fmt::format("#{:02x}", fmt::join(rgb(color), ""));
    }
    return result += svg;
}

} // namespace pack
