#pragma once

#include "runtime/Geometry.h"
#include "runtime/render/Coverage.h"
#include "runtime/scene/Image.h"

#include <memory>

namespace rt {

class Scene;

// Draws scenes with OpenGL ES 2 into a target of the design size.
// One GL context must be current from its construction to its destruction.
class Renderer {
public:
    // Throws std::runtime_error if the context cannot do what is needed.
    Renderer();
    ~Renderer();

    // Clears the target to black and draws the scene into it.
    void draw(const Scene& scene);
    // Scales the target into the window's frame buffer, between black bars. The caller swaps.
    void present(int windowWidth, int windowHeight);
    // Draws the scene into the window's frame buffer: straight, when the window has the design size, and so every
    // pixel once; else through the target, as `draw` and `present`. The caller swaps.
    void show(const Scene& scene, int windowWidth, int windowHeight);
    // The target as `draw` last drew it, opaque.
    Image readPixels() const;
    // Of the last `draw`.
    int drawCalls() const;
    // The pixels of the target that the last `draw` shaded, each as often as it did: of the design size, a picture
    // that covers every pixel once gives the target's pixel count.
    Coverage coverage() const;

    // Where `present` puts the picture in a window of this size, from its top left.
    static Rect letterbox(int windowWidth, int windowHeight);

private:
    struct Parts;

    void drawInto(unsigned framebuffer, const Scene& scene);
    std::unique_ptr<Parts> m_parts;
};

} // namespace rt
