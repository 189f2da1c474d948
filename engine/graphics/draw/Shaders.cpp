#include "engine/graphics/VXGraphics.h"

#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"
#include "runtime/storage/Assets.h"

namespace {

constexpr float blurRadius = 5;
constexpr float blurSamples = 7;

// The scene takes an empty source for its built-in shader.
std::string readShader(std::string_view path) {
    if (const auto file = rt::assets().read(path))
        return std::string(rt::textOf(*file));
    rt::contentMiss("shader {}", path);
    return {};
}

constexpr std::size_t indexOf(Shader shader) {
    return static_cast<std::size_t>(shader);
}

} // namespace

void VXGraphics::loadShaders() {
    const std::string normalVertex = readShader("normal.vsh");
    // The content's normal shader draws the picture as it is, as the built-in program does; and only a sprite of the
    // built-in program tells the renderer which of its texels are opaque, so that what they hide is never shaded.
    m_shaderPrograms[indexOf(Shader::Normal)] = rt::ProgramId::BuiltIn;
    m_shaderPrograms[indexOf(Shader::Gray)] = m_layer->addProgram(readShader("gray.vsh"), readShader("gray.fsh"));
    m_shaderPrograms[indexOf(Shader::White)] = m_layer->addProgram(normalVertex, readShader("white.fsh"));
    m_shaderPrograms[indexOf(Shader::Blur)] = m_layer->addProgram({}, readShader("blur.fsh"));
}

void VXGraphics::setShader(rt::Sprite& sprite, Shader shader) {
    if (indexOf(shader) >= shaderCount || sprite.program == m_shaderPrograms[indexOf(shader)])
        return;
    sprite.program = m_shaderPrograms[indexOf(shader)];
    if (shader != Shader::Blur || !sprite.texture)
        return;
    const rt::Vec2 resolution{static_cast<float>(sprite.texture->width()),
                              static_cast<float>(sprite.texture->height())};
    m_layer->setUniform(sprite.program, "blurRadius", blurRadius);
    m_layer->setUniform(sprite.program, "resolution", resolution);
    m_layer->setUniform(sprite.program, "sampleNum", blurSamples);
}

void VXGraphics::setFontShader(rt::Label& label, Shader shader) {
    if (indexOf(shader) < indexOf(Shader::Blur))
        label.program = m_shaderPrograms[indexOf(shader)];
}

void VXGraphics::graySprite(rt::Sprite* sprite) {
    if (sprite)
        setShader(*sprite, Shader::Gray);
}
