#pragma once

#include "tools/pack/sound/Mix.h"

namespace pack {

// The file tells decoders its exact length, so that a loop has no gap.
Bytes encodeMp3(const Mix& mix, const Location& where);

} // namespace pack
