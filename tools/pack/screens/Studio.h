#pragma once

#include "tools/pack/anim/Picture.h"
#include "tools/pack/puppet/Cast.h"
#include "tools/pack/screens/ArtLibrary.h"
#include "tools/pack/screens/Palette.h"
#include "tools/pack/screens/Templates.h"

namespace pack {

class Build;

// What all animations and particles draw with.
struct Studio {
    explicit Studio(const Build& build);

    // From assets/art, or a picture of a figure.
    std::string drawing(const std::string& name) const;
    // Takes the options that say how a drawing is rendered out of `line`: @colour=other, zoom, window, additive.
    Picture picture(std::string_view svg, Line& line) const;

    Palette palette;
    ArtLibrary art;
    Cast cast;
    Templates widgets;
};

} // namespace pack
