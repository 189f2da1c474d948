#include "runtime/render/OffscreenContext.h"

#include "runtime/render/GlContext.h"
#include "runtime/render/IgnoreDriverLeaks.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

namespace {

// Mesa holds memory in its globals. Were it unloaded with the context, a leak checker would find that memory lost.
void keepLibrariesLoaded() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &paths);
    for (const std::string& path : paths)
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

OffscreenContext::OffscreenContext(int width, int height, int depth) {
    const IgnoreDriverLeaks driverStart;
    // Whoever draws offscreen has no event loop to hear of Ctrl+C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_VideoInit("offscreen") == 0) {
        requestOpenGlEs2();
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, bitsPerChannel);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        m_window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL);
    }
    if (m_window)
        m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        const std::string reason = SDL_GetError();
        close();
        throw std::runtime_error("no offscreen OpenGL ES 2 context: " + reason);
    }
}

OffscreenContext::~OffscreenContext() {
    close();
}

void OffscreenContext::close() {
    keepLibrariesLoaded();
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_VideoQuit();
}

} // namespace rt
