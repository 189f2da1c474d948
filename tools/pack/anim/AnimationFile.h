#pragma once

#include "tools/pack/anim/Animation.h"

namespace pack {

class Build;

// These throw a Problem for what the file can't hold.
void checkFits(const Object& object);
void checkFits(const Area& area);
void checkFits(const Frame& frame);

// The other animations that are loaded along with this one.
std::vector<std::string> dependenciesOf(const Animation& animation);

// Writes the .gap file and its sheets, and enters the animation's name in the catalog. Jobs may call it side by side.
void emitAnimation(Build& build, const Animation& animation, const Location& origin);

} // namespace pack
