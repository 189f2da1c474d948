#pragma once

namespace pack {

class Build;

// The animations of assets/anim/: screens, maps and effects.
void compileScreens(Build& build);

} // namespace pack
