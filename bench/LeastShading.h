#pragma once

#include "runtime/render/Coverage.h"

namespace rt {
class Scene;
}

namespace bench {

// The least that any renderer must shade to draw the scene's sprites as they are: at each pixel, the topmost sprite
// whose texels there are opaque, and those above it that give the pixel any colour. Texels are looked up as linear
// filtering samples them. `opaque` counts the pixels that an opaque texel replaces, `blended` the rest.
rt::Coverage leastShading(const rt::Scene& scene);

} // namespace bench
