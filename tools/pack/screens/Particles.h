#pragma once

namespace pack {

class Build;

// The effects of assets/particles/, one .pdd file each.
void compileParticles(Build& build);

} // namespace pack
