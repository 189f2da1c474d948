#pragma once

#include "tools/pack/core/Build.h"

namespace pack {

// Compiles all content. Throws an Error that lists the faults of the first step that has any.
void compile(Build& build);

// The same, but returns at once when no source and no output has changed since the last success.
void compileIfChanged(Build& build);

} // namespace pack
