#pragma once

#include "engine/graphics/VXAnimationInfo.h"
#include "runtime/Bytes.h"

namespace ani {

// Reads a ".gap" file of any version; its names are not yet linked to any cache. Any bytes are safe: a list stops
// where the data ends, and hierarchies and drawing orders come out sound. `recode` turns particle and linked objects
// into filled rectangles.
VXAnimationInfo readGap(rt::ByteView file, float scale, bool recode = false);

} // namespace ani
