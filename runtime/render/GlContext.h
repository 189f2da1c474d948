#pragma once

namespace rt {

// Each colour channel of a frame buffer.
inline constexpr int bitsPerChannel = 8;

// Asks SDL for the OpenGL ES 2 context that the renderer is written for. Call before the context is made.
void requestOpenGlEs2();

} // namespace rt
