#pragma once

#include "tools/pack/puppet/Figure.h"

namespace pack {

// All the figures of assets/figures. Jobs may use it at the same time.
class Cast {
public:
    Cast(const fs::path& assets, const Palette& palette) : m_kits(assets), m_wardrobe(assets), m_palette(palette) {}

    const std::vector<std::string>& names() const { return m_kits.figureNames(); }
    bool has(const std::string& name) const { return std::ranges::count(names(), name) > 0; }
    Figure figure(const std::string& name) const { return {name, {"figures"}, m_kits, m_wardrobe, m_palette}; }

    // The SVG for "portrait/NAME" and "figure/NAME", either perhaps followed by "/COSTUME". Nothing for other names.
    std::optional<std::string> drawing(const std::string& name) const;

private:
    Kits m_kits;
    Wardrobe m_wardrobe;
    const Palette& m_palette;
};

} // namespace pack
