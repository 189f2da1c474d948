#pragma once

#include "tools/pack/sound/Mix.h"

#include <map>

namespace pack {

// Lists of layers, by name.
using Instruments = std::map<std::string, Yaml>;

// Plays a sound's layers and parts, and levels the result.
Mix synthesise(const Yaml& sound, const Instruments& instruments);

// What `synthesise` depends on, as text for a cache key.
std::string inputsOf(const Yaml& sound, const Instruments& instruments);

} // namespace pack
