#pragma once

#include "runtime/audio/Audio.h"

#include <memory>

namespace rt {

class Assets;

// The sound device through SDL2_mixer; a SilentAudio when there is none. `assets` must outlive the result.
std::unique_ptr<Audio> openAudio(const Assets& assets);

} // namespace rt
