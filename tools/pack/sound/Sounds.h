#pragma once

#include "tools/pack/core/Build.h"

namespace pack {

// Renders assets/sounds to res/Sound, and names the files in content/sounds.h.
void compileSounds(Build& build);

} // namespace pack
