#pragma once

#include "tools/pack/puppet/Wardrobe.h"
#include "tools/pack/screens/Palette.h"

namespace pack {

// What a figure wears in one costume: garments by slot, and the colours that fill them.
class Outfit {
public:
    Outfit(const Yaml& figure, const Wardrobe& wardrobe, const Palette& palette);

    const std::map<std::string, std::vector<const Garment*>>& slots() const { return m_slots; }
    // The SVG of one slot. `shaded` darkens it, as for a limb on the far side.
    std::string draw(const std::string& slot, const std::string& mood, bool shaded) const;
    // Puts the figure's colours, or else the palette's, in place of "@shirt", "@shirt.dark" and "@shirt.light".
    std::string paint(std::string_view svg, const Location& where, bool shaded = false) const;

private:
    void wear(const std::vector<Garment>& part);

    const Palette* m_palette = nullptr;
    Variables m_colors;
    Variables m_shadedColors;
    std::map<std::string, std::vector<const Garment*>> m_slots;
};

} // namespace pack
