/*
 * Settles what a costume wears and in which colours. The constructor follows each colour name to
 * its end, keeps a plain and a darker set, and then puts on the parts in their listed order, so
 * later ones can displace earlier ones.
 */
#include "tools/pack/puppet/Outfit.h"

#include "tools/pack/anim/Problem.h"

namespace pack {

namespace {

// A figure's colour is six hex digits, a colour of the palette, or another of its own: "sleeve: shirt.dark".
std::string resolve(const Yaml& colors, const std::string& color, std::size_t depth = 0) {
    constexpr std::size_t hexDigits = 6;
    // A name of six letters from a to f would be taken for digits too.
    if (color.size() == hexDigits && color.find_first_not_of("0123456789abcdef") == color.npos)
        return "#" + color;
    const std::string stem = color.substr(0, color.find('.'));
    const Yaml own = colors[stem];
    // A colour that names itself means the palette's colour of that name. The depth check ends
    // circles such as a: b, b: a.
    if (!own || own.text() == stem || depth > colors.entries().size())
        return color;
    return resolve(colors, own.text(), depth + 1) + color.substr(stem.size());
}

} // namespace

Outfit::Outfit(const Yaml& figure, const Wardrobe& wardrobe, const Palette& palette) : m_palette(&palette) {
    for (const Yaml colors = figure["colors"]; const auto& [name, node] : colors.entries()) {
        const std::string color = resolve(colors, node.text());
        at(node.where(), [&] { palette.rgb(color); });
        m_colors[name] = color;
        m_shadedColors[name] = color + ".dark";
    }
    for (const Yaml& name : figure["parts"].oneOrMany())
        wear(wardrobe.part(name));
}

void Outfit::wear(const std::vector<Garment>& part) {
    // All removals come before the first insertion, or a part with two garments for one slot, say
    // for two moods, would remove its own first one.
    for (const Garment& garment : part)
        std::erase_if(m_slots[garment.slot],
                      [&](const Garment* worn) { return !garment.added || worn->part == garment.part; });
    for (const Garment& garment : part)
        m_slots[garment.slot].push_back(&garment);
}

std::string Outfit::draw(const std::string& slot, const std::string& mood, bool shaded) const {
    std::string svg;
    const auto worn = m_slots.find(slot);
    if (worn == m_slots.end())
        return svg;
    for (const Garment* garment : worn->second) {
        const auto fitsMood = [&](const Garment* other) { return other->part == garment->part && other->mood == mood; };
        // A garment without a mood stands in where its part has none for the mood asked for. With
        // plain and "angry" eyes, "angry" draws just the angry ones and "happy" the plain ones.
        if (garment->mood == mood || (garment->mood.empty() && std::ranges::none_of(worn->second, fitsMood)))
            svg += paint(garment->svg, garment->where, shaded);
    }
    return svg;
}

std::string Outfit::paint(std::string_view svg, const Location& where, bool shaded) const {
    return at(where, [&] { return m_palette->paint(svg, shaded ? m_shadedColors : m_colors); });
}

} // namespace pack
