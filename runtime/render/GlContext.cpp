/*
 * Sets SDL's GL attributes to the ES profile, version 2.0; they count only for windows and
 * contexts created afterwards.
 */
#include "runtime/render/GlContext.h"

#include <SDL.h>

namespace rt {

void requestOpenGlEs2() {
    constexpr int majorVersion = 2;
    constexpr int minorVersion = 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, majorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minorVersion);
}

} // namespace rt
