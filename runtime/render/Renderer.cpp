/*
 * Draws a scene in one pass and, where the window is not of the design size, copies the target
 * into it in a second. The tessellator fills the `frame` stream, which is then submitted; the copy
 * goes through a stream of its own, so that draw calls and coverage stay those of the scene. Each
 * pass binds the frame buffer that it needs. What `present` shows is whatever `draw` last left in
 * the target, so `draw` has to come first.
 */
#include "runtime/render/Renderer.h"

#include "runtime/render/IgnoreDriverLeaks.h"
#include "runtime/render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rt {

namespace {

// Below this scale plain filtering begins to skip texels, and thin lines flicker.
constexpr float smallestPlainScale = 0.6f;

// Averages four samples around the middle of a window pixel. At half scale such a pixel spans two
// texels each way, and the samples lie half a texel to either side.
constexpr std::string_view shrinkShader = R"(
uniform sampler2D u_texture;
uniform vec2 u_quarterPixel;
varying vec2 v_texCoord;

void main() {
    vec2 across = vec2(u_quarterPixel.x, -u_quarterPixel.y);
    gl_FragColor = 0.25 * (texture2D(u_texture, v_texCoord + u_quarterPixel) +
                           texture2D(u_texture, v_texCoord + across) +
                           texture2D(u_texture, v_texCoord - u_quarterPixel) +
                           texture2D(u_texture, v_texCoord - across));
})";

void clearToBlack() {
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Of the bound frame buffer.
bool hasDepth() {
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    return bits > 0;
}

} // namespace

// Made from top to bottom: the frame buffer needs the two attachments above it, and the
// tessellator the stream and both programs.
struct Renderer::Parts {
    GlTexture target = makeTexture(designWidth, designHeight, GL_RGBA, nullptr);
    GlRenderbuffer targetDepth = makeDepthBuffer(designWidth, designHeight);
    GlFramebuffer framebuffer = makeFramebuffer(target, targetDepth);
    ShaderProgram builtIn{{}, {}};
    ShaderProgram untinted = ShaderProgram::untinted();
    ShaderProgram shrink{{}, shrinkShader};
    VertexStream frame;
    VertexStream window;
    Tessellator tessellator{frame, builtIn, untinted};
    int drawCalls = 0;
};

Renderer::Renderer() : m_parts(std::make_unique<Parts>()) {
    // The status is that of the bound frame buffer, so this has to run before anything binds
    // another one.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || !m_parts->builtIn.isLinked() ||
        !m_parts->untinted.isLinked() || !m_parts->shrink.isLinked())
        throw std::runtime_error("the graphics driver cannot draw with OpenGL ES 2");
    glDisable(GL_DITHER);
    clearToBlack();
}

Renderer::~Renderer() = default;

void Renderer::draw(const Scene& scene) {
    drawInto(m_parts->framebuffer.name(), scene);
}

void Renderer::show(const Scene& scene, int windowWidth, int windowHeight) {
    if (windowWidth != designWidth || windowHeight != designHeight) {
        draw(scene);
        present(windowWidth, windowHeight);
        return;
    }
    // The target is not touched here, so `readPixels` still gives an earlier picture, while
    // `drawCalls` and `coverage` tell of this one.
    constexpr GLuint windowFramebuffer = 0;
    drawInto(windowFramebuffer, scene);
}

void Renderer::drawInto(GLuint framebuffer, const Scene& scene) {
    const IgnoreDriverLeaks shaderCompiler;
    m_parts->tessellator.fill(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, designWidth, designHeight);
    clearToBlack();
    m_parts->drawCalls = m_parts->frame.submit(hasDepth());
}

void Renderer::present(int windowWidth, int windowHeight) {
    const IgnoreDriverLeaks shaderCompiler;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport does not limit a clear, so this blackens the bars too.
    clearToBlack();
    const Rect box = letterbox(windowWidth, windowHeight);
    // A window without room stays black; going on would divide by zero below.
    if (box.width < 1 || box.height < 1)
        return;
    // The box is measured from the top, the viewport from the bottom: in a window 100 high, a box
    // at 10 that is 60 high starts at 30.
    glViewport(static_cast<GLint>(box.x), windowHeight - static_cast<GLint>(box.y + box.height),
               static_cast<GLsizei>(box.width), static_cast<GLsizei>(box.height));

    const bool isSmall = box.width < designWidth * smallestPlainScale;
    const GLuint program = (isSmall ? m_parts->shrink : m_parts->builtIn).name();
    if (isSmall) {
        glUseProgram(program);
        // In texture coordinates, where the box is 1 wide: 0.0005 for a box of 500 pixels.
        glUniform2f(glGetUniformLocation(program, "u_quarterPixel"), 0.25f / box.width, 0.25f / box.height);
    }
    // GL keeps the target's bottom row first, unlike a loaded picture, so the coordinate runs from
    // 1 at the top down to 0.
    constexpr Rect bottomRowFirst{0, 1, 1, -1};
    m_parts->window.begin(Scene::wholeScreen);
    // The target is opaque.
    const VertexStream::Material copy{m_parts->target.name(), program, Blend::Normal,
                                      isSmall ? 0 : m_parts->untinted.name(), true};
    m_parts->window.addQuad(copy, {{}, {designWidth, 0}, {0, designHeight}}, bottomRowFirst, Color{});
    constexpr bool withoutDepth = false;
    m_parts->window.submit(withoutDepth);
}

Image Renderer::readPixels() const {
    Image image(designWidth, designHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, m_parts->framebuffer.name());
    // Rows of four-byte pixels meet GL's default packing alignment, so they arrive without gaps.
    glReadPixels(0, 0, designWidth, designHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    // Swaps rows from the outside in; of an odd number, the middle one stays.
    for (int y = 0; y < designHeight / 2; ++y)
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + designWidth, &image.at(0, designHeight - 1 - y));
    return image;
}

int Renderer::drawCalls() const {
    return m_parts->drawCalls;
}

Coverage Renderer::coverage() const {
    return m_parts->frame.coverage();
}

Rect Renderer::letterbox(int windowWidth, int windowHeight) {
    const auto width = static_cast<float>(windowWidth);
    const auto height = static_cast<float>(windowHeight);
    // The smaller ratio lets both sides fit. A window twice the design width and three times its
    // height gets scale 2, with half a design height of black above and below.
    const float scale = std::min(width / designWidth, height / designHeight);
    const Size shown{std::round(designWidth * scale), std::round(designHeight * scale)};
    return {std::floor((width - shown.width) / 2), std::floor((height - shown.height) / 2), shown.width, shown.height};
}

} // namespace rt
