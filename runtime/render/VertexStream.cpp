#include "runtime/render/VertexStream.h"

#include "runtime/render/ShaderProgram.h"
#include "runtime/scene/Image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rt {

namespace {

void applyClip(Rect clip) {
    if (clip == Scene::wholeScreen) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(clip.y), static_cast<GLsizei>(clip.width),
              static_cast<GLsizei>(clip.height));
}

// Both leave an opaque target opaque.
void applyBlend(Blend blend) {
    if (blend == Blend::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// What is opaque replaces what lies below, and needs no look at it.
void applyOpacity(bool opaque) {
    if (opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
}

// The part of a convex polygon on the inner side of one edge of a rectangle.
template <typename Inside, typename Cut>
std::vector<Vec2> keep(const std::vector<Vec2>& polygon, const Inside& inside, const Cut& cut) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        if (inside(from))
            kept.push_back(from);
        if (inside(from) != inside(to))
            kept.push_back(cut(from, to));
    }
    return kept;
}

double areaInside(Rect clip, Vec2 a, Vec2 b, Vec2 c) {
    const float left = std::max(clip.x, 0.0f);
    const float bottom = std::max(clip.y, 0.0f);
    const float right = std::min(clip.x + clip.width, static_cast<float>(designWidth));
    const float top = std::min(clip.y + clip.height, static_cast<float>(designHeight));
    const auto atX = [](float x) {
        return [x](Vec2 from, Vec2 to) { return Vec2{x, from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x)}; };
    };
    const auto atY = [](float y) {
        return [y](Vec2 from, Vec2 to) { return Vec2{from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y), y}; };
    };
    std::vector<Vec2> polygon{a, b, c};
    polygon = keep(polygon, [left](Vec2 p) { return p.x >= left; }, atX(left));
    polygon = keep(polygon, [right](Vec2 p) { return p.x <= right; }, atX(right));
    polygon = keep(polygon, [bottom](Vec2 p) { return p.y >= bottom; }, atY(bottom));
    polygon = keep(polygon, [top](Vec2 p) { return p.y <= top; }, atY(top));
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(from.x) * to.y - static_cast<double>(to.x) * from.y;
    }
    return std::abs(twice) / 2;
}

} // namespace

void VertexStream::begin(Rect clip) {
    m_vertices.clear();
    m_runs.clear();
    m_clip = clip;
}

bool VertexStream::shows(const Quad& quad) const {
    const Vec2 center = quad.corner + (quad.right + quad.up) * 0.5f;
    const Vec2 reach =
        Vec2{std::abs(quad.right.x) + std::abs(quad.up.x), std::abs(quad.right.y) + std::abs(quad.up.y)} * 0.5f;
    return center.x + reach.x > m_clip.x && center.x - reach.x < m_clip.x + m_clip.width &&
           center.y + reach.y > m_clip.y && center.y - reach.y < m_clip.y + m_clip.height;
}

void VertexStream::addQuad(const Material& material, const Quad& quad, Rect texCoords, Color color) {
    if (material.texture == 0 || color.a == 0 || !shows(quad))
        return;
    color = premultiplied(color);
    const float left = texCoords.x, right = left + texCoords.width;
    const float top = texCoords.y, bottom = top + texCoords.height;
    const Vertex bottomLeft{quad.corner, {left, bottom}, color};
    const Vertex bottomRight{quad.corner + quad.right, {right, bottom}, color};
    const Vertex topLeft{quad.corner + quad.up, {left, top}, color};
    const Vertex topRight{quad.corner + quad.right + quad.up, {right, top}, color};
    append(material, {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight});
}

void VertexStream::addTriangle(const Material& material, Vec2 a, Vec2 b, Vec2 c, Color color) {
    color = premultiplied(color);
    append(material, {{a, {}, color}, {b, {}, color}, {c, {}, color}});
}

int VertexStream::submit() const {
    if (m_runs.empty())
        return 0;
    upload();
    const Run* previous = nullptr;
    for (const Run& run : m_runs) {
        switchState(std::exchange(previous, &run), run);
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    }
    glDisable(GL_SCISSOR_TEST);
    return static_cast<int>(m_runs.size());
}

Coverage VertexStream::coverage() const {
    constexpr int corners = 3;
    Coverage coverage;
    for (const Run& run : m_runs) {
        double& covered = run.material.opaque ? coverage.opaque : coverage.blended;
        for (GLint i = run.firstVertex; i + corners <= run.firstVertex + run.vertexCount; i += corners)
            covered += areaInside(run.clip, m_vertices[i].position, m_vertices[i + 1].position,
                                  m_vertices[i + 2].position);
    }
    return coverage;
}

void VertexStream::append(const Material& material, std::initializer_list<Vertex> vertices) {
    if (m_runs.empty() || m_runs.back().material != material || m_runs.back().clip != m_clip)
        m_runs.push_back({material, m_clip, static_cast<GLint>(m_vertices.size()), 0});
    m_runs.back().vertexCount += static_cast<GLsizei>(vertices.size());
    m_runs.back().tinted |= std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.color != Color{}; });
    m_vertices.insert(m_vertices.end(), vertices);
}

void VertexStream::upload() const {
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    const auto describe = [](VertexAttribute attribute, GLint components, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, components, type, /*normalized=*/type != GL_FLOAT, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    constexpr GLint coordinates = sizeof(Vec2) / sizeof(float);
    constexpr GLint channels = sizeof(Color);
    describe(PositionAttribute, coordinates, GL_FLOAT, offsetof(Vertex, position));
    describe(TexCoordAttribute, coordinates, GL_FLOAT, offsetof(Vertex, texCoord));
    describe(ColorAttribute, channels, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void VertexStream::switchState(const Run* from, const Run& to) {
    if (!from || from->material.texture != to.material.texture)
        glBindTexture(GL_TEXTURE_2D, to.material.texture);
    if (!from || from->program() != to.program())
        glUseProgram(to.program());
    if (!from || from->material.blend != to.material.blend)
        applyBlend(to.material.blend);
    if (!from || from->material.opaque != to.material.opaque)
        applyOpacity(to.material.opaque);
    if (!from || from->clip != to.clip)
        applyClip(to.clip);
}

} // namespace rt
