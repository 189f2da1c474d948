#pragma once

namespace pack {

class Build;

// The files at the pack's root: the shaders, the font, and the white texture that filled shapes are drawn with.
void compileFixedFiles(Build& build);

} // namespace pack
