#pragma once

#include "tools/pack/core/Files.h"
#include "tools/pack/screens/Expression.h"

#include <array>

namespace pack {

using Rgb = std::array<int, 3>;

// The named colours of assets/palette.yaml. A colour is a name, #rgb or #rrggbb; ".dark" or ".light" after it gives
// its shade or its highlight.
class Palette {
public:
    // Without the file there are no names.
    explicit Palette(const fs::path& file);

    Rgb rgb(std::string_view color) const { return tones(color).base; }
    // In percent, as tints are stored.
    Rgb tint(std::string_view color) const;

    // Replaces each @colour by its value. `swaps` gives other colours for some names.
    std::string paint(std::string_view svg, const Variables& swaps = {}) const;

private:
    struct Tones {
        Rgb base{};
        Rgb dark{};
        Rgb light{};
    };

    static Tones tonesAround(Rgb base);
    Tones tones(std::string_view color) const;

    std::map<std::string, Tones, std::less<>> m_colors;
};

} // namespace pack
