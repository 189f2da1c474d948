#pragma once

namespace rt {

// Each colour channel of a frame buffer.
inline constexpr int bitsPerChannel = 8;
// Depth, by which the renderer lets what is opaque hide what lies below it unshaded.
inline constexpr int depthBits = 16;

// Asks SDL for the OpenGL ES 2 context that the renderer is written for. Call before the context is made.
void requestOpenGlEs2();

} // namespace rt
