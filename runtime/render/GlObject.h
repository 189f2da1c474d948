#pragma once

#include <GLES2/gl2.h>

#include <utility>

namespace rt {

// Owns one name of the current GL context.
template <void (*Delete)(GLuint)>
class GlObject {
public:
    GlObject() = default;
    explicit GlObject(GLuint name) : m_name(name) {}
    GlObject(GlObject&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        std::swap(m_name, other.m_name);
        return *this;
    }
    ~GlObject() {
        if (m_name)
            Delete(m_name);
    }

    GLuint name() const { return m_name; }

private:
    GLuint m_name = 0;
};

namespace gl {

void deleteTexture(GLuint name);
void deleteBuffer(GLuint name);
void deleteFramebuffer(GLuint name);
void deleteRenderbuffer(GLuint name);
void deleteShader(GLuint name);
void deleteProgram(GLuint name);

} // namespace gl

using GlTexture = GlObject<gl::deleteTexture>;
using GlBuffer = GlObject<gl::deleteBuffer>;
using GlFramebuffer = GlObject<gl::deleteFramebuffer>;
using GlRenderbuffer = GlObject<gl::deleteRenderbuffer>;
using GlShader = GlObject<gl::deleteShader>;
using GlProgram = GlObject<gl::deleteProgram>;

// Clamped at its edges, and left bound. Without pixels its content is undefined.
GlTexture makeTexture(int width, int height, GLenum format, const void* pixels, GLint filter = GL_LINEAR);
GlBuffer makeBuffer();
// Depth for a frame buffer of this size.
GlRenderbuffer makeDepthBuffer(int width, int height);
// Draws into the texture, with the depth buffer if it is given, and is left bound.
GlFramebuffer makeFramebuffer(const GlTexture& target, const GlRenderbuffer& depth = {});

} // namespace rt
