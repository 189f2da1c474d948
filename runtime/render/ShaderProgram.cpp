/*
 * Builds GL programs that the same vertices can go through, as all share their attribute
 * locations. A shader that does not compile is only logged; the link then fails too, which callers
 * learn from `isLinked` before they use the program. The projection is set once after linking,
 * other uniforms at each call of `setUniforms`.
 */
#include "runtime/render/ShaderProgram.h"

#include "runtime/Log.h"

#include <array>

namespace rt {

namespace {

constexpr std::string_view builtInVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

constexpr std::string_view builtInFragmentShader = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
})";

constexpr std::string_view untintedFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
})";

// Medium precision cannot address the texels of a large sheet.
constexpr std::string_view precision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
#line 1
)";

// Design pixels to clip space, column by column.
constexpr std::array<std::array<float, 4>, 4> projection{
    {{2.0f / designWidth, 0, 0, 0}, {0, 2.0f / designHeight, 0, 0}, {0, 0, 1, 0}, {-1, -1, 0, 1}}};

// Shaders and programs have log functions of the same signature, so the caller passes the one that
// fits. The zeroed text reads as empty if the driver writes nothing.
void logFailure(GLuint object, decltype(&glGetShaderInfoLog) getLog) {
    constexpr std::size_t longestLog = 1024;
    std::array<char, longestLog> text{};
    getLog(object, text.size(), nullptr, text.data());
    log::error("A shader cannot be used: {}", text.data());
}

GlShader compile(GLenum stage, std::string_view source) {
    GlShader shader(glCreateShader(stage));
    const std::array texts{precision.data(), source.data()};
    // With lengths given, the sources need no terminating zero.
    const std::array lengths{static_cast<GLint>(precision.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader.name(), texts.size(), texts.data(), lengths.data());
    glCompileShader(shader.name());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.name(), GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        logFailure(shader.name(), glGetShaderInfoLog);
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource)
    : m_program(glCreateProgram()) {
    const GlShader vertex = compile(GL_VERTEX_SHADER, vertexSource.empty() ? builtInVertexShader : vertexSource);
    const GlShader fragment =
        compile(GL_FRAGMENT_SHADER, fragmentSource.empty() ? builtInFragmentShader : fragmentSource);
    glAttachShader(name(), vertex.name());
    glAttachShader(name(), fragment.name());
    // Locations only take effect at the next link, so they are bound before it. A name that a
    // shader does not use does no harm.
    glBindAttribLocation(name(), PositionAttribute, "a_position");
    glBindAttribLocation(name(), ColorAttribute, "a_color");
    glBindAttribLocation(name(), TexCoordAttribute, "a_texCoord");
    glLinkProgram(name());

    GLint linked = GL_FALSE;
    glGetProgramiv(name(), GL_LINK_STATUS, &linked);
    m_linked = linked;
    if (!m_linked) {
        logFailure(name(), glGetProgramInfoLog);
        return;
    }
    // Uniforms go to the program in use and stay with it. The projection takes x from 0 to
    // `designWidth` to -1 to 1, and y likewise, upwards.
    glUseProgram(name());
    glUniformMatrix4fv(glGetUniformLocation(name(), "u_projection"), 1, GL_FALSE, projection.front().data());
}

ShaderProgram ShaderProgram::untinted() {
    return {{}, untintedFragmentShader};
}

void ShaderProgram::setUniforms(std::span<const Scene::Uniform> uniforms) const {
    for (const Scene::Uniform& uniform : uniforms) {
        // The program stays in use afterwards; an empty list changes nothing.
        glUseProgram(name());
        // One component, or else two. A name that the program lacks gives location -1, which GL
        // ignores.
        const auto set = uniform.components == 1 ? glUniform1fv : glUniform2fv;
        set(glGetUniformLocation(name(), uniform.name.c_str()), 1, uniform.value.data());
    }
}

} // namespace rt
