#pragma once

#include "runtime/render/OffscreenContext.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/Scene.h"

#include <SDL.h>

#include <memory>

// The two ways of drawing that the figures compare. Each has an offscreen context of its own, so only one may exist
// at a time. Both draw into a target of the design size, or straight into a window of that size.
namespace bench {

template <typename T>
using SdlPointer = std::unique_ptr<T, void (*)(T*)>;

// A frame is finished when every pixel has arrived there.
enum class Output { Target, Window };

struct OwnCanvas {
    void finishFrame(Output output);

    rt::OffscreenContext context;
    rt::Renderer renderer;
    rt::Scene scene;
};

class SdlCanvas {
public:
    // Throws std::runtime_error if SDL cannot draw with OpenGL ES 2.
    SdlCanvas();
    ~SdlCanvas();

    SDL_Renderer* renderer() const { return m_renderer.get(); }
    SdlPointer<SDL_Texture> makeTexture(const rt::Image& image) const;

    void beginFrame(Output output);
    void finishFrame();

private:
    SdlPointer<SDL_Window> m_window{nullptr, SDL_DestroyWindow};
    SdlPointer<SDL_Renderer> m_renderer{nullptr, SDL_DestroyRenderer};
    SdlPointer<SDL_Texture> m_target{nullptr, SDL_DestroyTexture};
};

} // namespace bench
