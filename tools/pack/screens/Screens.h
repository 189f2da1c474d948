#pragma once

namespace pack {

class Build;

// The animations of assets/anim/: screens, maps and effects; and those of the figures.
void compileScreens(Build& build);

} // namespace pack
