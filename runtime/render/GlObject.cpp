/*
 * Creates GL objects and hands their names to owners that delete them. The delete functions give
 * each kind of name the same signature, which lets them serve as template arguments of GlObject.
 */
#include "runtime/render/GlObject.h"

namespace rt {

void gl::deleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}

void gl::deleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}

void gl::deleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}

void gl::deleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}

void gl::deleteShader(GLuint name) {
    glDeleteShader(name);
}

void gl::deleteProgram(GLuint name) {
    glDeleteProgram(name);
}

GlTexture makeTexture(int width, int height, GLenum format, const void* pixels, GLint filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter needs mipmaps, and only level 0 is filled below: a texture left
    // with it would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // ES 2 samples a texture whose sides are not powers of two only if it is clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return GlTexture(name);
}

GlBuffer makeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}

GlRenderbuffer makeDepthBuffer(int width, int height) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    return GlRenderbuffer(name);
}

GlFramebuffer makeFramebuffer(const GlTexture& target, const GlRenderbuffer& depth) {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.name(), 0);
    // An empty owner has the name 0, and the frame buffer then goes without depth.
    if (depth.name())
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.name());
    return GlFramebuffer(name);
}

} // namespace rt
