#pragma once

#include "runtime/Geometry.h"
#include "runtime/render/GlContext.h"

struct SDL_Window;

namespace rt {

// An OpenGL ES 2 context that needs no display, current on this thread while it lives.
class OffscreenContext {
public:
    // The size is that of its stand-in for a window, which has as many bits of depth as asked, as a window has. Throws
    // std::runtime_error if there is no GL.
    explicit OffscreenContext(int width = designWidth, int height = designHeight, int depth = depthBits);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void close();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace rt
