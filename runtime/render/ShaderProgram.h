#pragma once

#include "runtime/render/GlObject.h"
#include "runtime/scene/Scene.h"

#include <span>
#include <string_view>

namespace rt {

enum VertexAttribute : GLuint { PositionAttribute, ColorAttribute, TexCoordAttribute };

// A linked pair of shaders that draws design pixels.
class ShaderProgram {
public:
    // An empty source stands for the built-in shader. What fails is logged.
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    // Draws what the built-in one draws where every vertex is white, without the work of tinting.
    static ShaderProgram untinted();

    bool isLinked() const { return m_linked; }
    GLuint name() const { return m_program.name(); }
    void setUniforms(std::span<const Scene::Uniform> uniforms) const;

private:
    GlProgram m_program;
    bool m_linked = false;
};

} // namespace rt
