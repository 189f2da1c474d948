/*
 * Sets up and finishes the frames of the two canvases. Both end a frame with glFinish, so a timing
 * that includes the finish covers the drawing and not just the queueing.
 */
#include "bench/Canvases.h"

#include <GLES2/gl2.h>

#include <stdexcept>

namespace bench {

void OwnCanvas::finishFrame(Output output) {
    if (output == Output::Window)
        renderer.show(scene, rt::designWidth, rt::designHeight);
    else
        renderer.draw(scene);
    glFinish();
}

SdlCanvas::SdlCanvas() {
    // SDL reads these hints as it starts video and creates the renderer and textures, so they come
    // before all of that.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_VideoInit("offscreen") == 0) {
        constexpr int bitsPerChannel = 8;
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, bitsPerChannel);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        m_window.reset(SDL_CreateWindow("", 0, 0, rt::designWidth, rt::designHeight, 0));
    }
    if (m_window)
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_ACCELERATED));
    // One test covers each step: without video there is no window, and without a window no
    // renderer.
    if (!m_renderer)
        throw std::runtime_error(SDL_GetError());
    m_target.reset(SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, rt::designWidth,
                                     rt::designHeight));
}

SdlCanvas::~SdlCanvas() {
    // Released by hand, because members are destroyed only after this body, when SDL_VideoQuit has
    // already run.
    m_target.reset();
    m_renderer.reset();
    m_window.reset();
    SDL_VideoQuit();
}

// The texture belongs to this canvas's renderer, so the caller must release it before the canvas
// goes.
SdlPointer<SDL_Texture> SdlCanvas::makeTexture(const rt::Image& image) const {
    SdlPointer<SDL_Texture> texture(
        SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height()),
        SDL_DestroyTexture);
    SDL_UpdateTexture(texture.get(), nullptr, image.pixels().data(), image.width() * sizeof(rt::Color));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlCanvas::beginFrame(Output output) {
    SDL_SetRenderTarget(renderer(), output == Output::Window ? nullptr : m_target.get());
    SDL_RenderClear(renderer());
}

void SdlCanvas::finishFrame() {
    // With batching on, SDL holds draw calls back until a flush; glFinish alone would not wait for
    // them.
    SDL_RenderFlush(renderer());
    glFinish();
}

} // namespace bench
