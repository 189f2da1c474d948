/*
 * Gathers the palette, art, figures and widget templates, and prepares drawings with them.
 * drawing() finds the SVG text by name, and picture() colours and scales it by the options of a
 * line. Those options are removed from the line, so a caller with several drawings must pass a
 * fresh copy for each.
 */
#include "tools/pack/screens/Studio.h"

#include "tools/pack/core/Build.h"

namespace pack {
namespace {

Variables takeColorSwaps(Line& line) {
    Variables swaps;
    std::erase_if(line.options, [&](const Line::Option& option) {
        // An option is removed only if its swap was entered, so a second one for the same colour
        // stays in the line.
        return option.first.starts_with('@') && swaps.emplace(option.first.substr(1), option.second).second;
    });
    return swaps;
}

Box boxOf(std::string_view text) {
    const std::vector<double> numbers = numbersOf(text);
    if (numbers.size() != 4)
        throw Problem("expected left,top,width,height, found '{}'", text);
    return {rounded(numbers[0]), rounded(numbers[1]), rounded(numbers[2]), rounded(numbers[3])};
}

} // namespace

// Members are initialised in the order of their declaration, so the palette is ready when the cast
// receives it.
Studio::Studio(const Build& build)
    : palette(build.source("palette.yaml")), art(build.source("art")), cast(build.options().assets, palette) {
    for (const fs::path& file : build.sources("widgets", ".yaml"))
        widgets.add(Yaml::load(file));
}

std::string Studio::drawing(const std::string& name) const {
    // A figure takes precedence over a drawing of the same name in the art folder.
    const std::optional<std::string> figure = cast.drawing(name);
    return figure ? *figure : art.drawing(name);
}

Picture Studio::picture(std::string_view svg, Line& line) const {
    Picture picture{palette.paint(svg, takeColorSwaps(line)), line.flag("additive")};
    // The zoom is in percent: 50 becomes a scale of 0.5. At 100 both ways no group is added.
    if (const Pair zoom = line.pair("zoom", {fullPercent, fullPercent}); zoom.x != fullPercent || zoom.y != fullPercent)
        picture.svg = fmt::format(R"svg(<g transform="scale({} {})">{}</g>)svg", zoom.x / fullPercent,
                                  zoom.y / fullPercent, picture.svg);
    if (const auto window = line.take("window"))
        picture.window = boxOf(*window);
    return picture;
}

} // namespace pack
