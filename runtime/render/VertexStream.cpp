/*
 * Gathers a frame's triangles in main memory and then draws them from one vertex buffer. After
 * begin(), the add methods give each shape a depth and append it to runs that share material and
 * clip. submit() copies the runs into drawing order, uploads that copy and replays it, changing GL
 * state only where two draws differ. coverage() replays the same copy on the CPU, so it describes
 * the last submit() even after the next begin().
 */
#include "runtime/render/VertexStream.h"

#include "runtime/render/ShaderProgram.h"
#include "runtime/scene/Image.h"

#include <algorithm>
#include <array>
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

// Depth in steps that a 16-bit depth buffer keeps apart: the cleared buffer holds the first, each opaque quad takes the
// next, and a translucent one shares the step of the opaque quad that follows it, which so hides it.
constexpr int depthSteps = 65535;

float depthAt(int step) {
    // Clip-space depth: step 0 lies on the far plane at 1, step 65535 on the near one at -1. Under
    // GL's default depth range, each step is one unit of a 16-bit buffer.
    return 1 - 2 * static_cast<float>(step) / depthSteps;
}

// Counts the pixels of a triangle whose centres lie inside it and inside `area`; of the triangles that share an edge,
// one takes the centres on it. `visit(x, y)` says whether the pixel counts.
template <typename Visit>
double countPixels(Vec2 a, Vec2 b, Vec2 c, Rect area, const Visit& visit) {
    const auto cross = [](Vec2 from, Vec2 to, double x, double y) {
        return (double{to.x} - from.x) * (y - from.y) - (double{to.y} - from.y) * (x - from.x);
    };
    // Puts the corners in counterclockwise order, so that the inside lies on the positive side of
    // all three edges; a clockwise triangle would otherwise count nothing.
    if (cross(a, b, c.x, c.y) < 0)
        std::swap(b, c);
    // The centres on an edge belong to the side that it faces: up, or left along a level edge.
    const auto takesItsCentres = [](Vec2 from, Vec2 to) { return to.y < from.y || (to.y == from.y && to.x > from.x); };
    const std::array<std::pair<Vec2, Vec2>, 3> edges{{{a, b}, {b, c}, {c, a}}};
    const auto inside = [&](double x, double y) {
        return std::ranges::all_of(edges, [&](const auto& edge) {
            const double side = cross(edge.first, edge.second, x, y);
            // Two triangles run along a shared edge in opposite directions, so takesItsCentres()
            // holds for just one of them, and a centre on a quad's diagonal counts once.
            return side > 0 || (side == 0 && takesItsCentres(edge.first, edge.second));
        });
    };
    // Only the triangle's bounding box within `area` is walked, rounded outwards: a triangle from
    // x 2.3 to 4.6 tests columns 2, 3 and 4.
    const int left = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), static_cast<int>(area.x));
    const int right =
        std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), static_cast<int>(area.x + area.width));
    const int bottom = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), static_cast<int>(area.y));
    const int top =
        std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), static_cast<int>(area.y + area.height));
    double counted = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            // `visit` may write depth, so it must be asked only about pixels that are inside.
            if (inside(x + 0.5, y + 0.5) && visit(x, y))
                ++counted;
        }
    }
    return counted;
}

// Keeps coverage() within its depth array of designWidth by designHeight. A clip wholly outside
// becomes empty instead of negative: x -50 with width 20 gives left 0, right -30 and width 0.
Rect onTarget(Rect clip) {
    const float left = std::max(clip.x, 0.0f);
    const float bottom = std::max(clip.y, 0.0f);
    const float right = std::min(clip.x + clip.width, static_cast<float>(designWidth));
    const float top = std::min(clip.y + clip.height, static_cast<float>(designHeight));
    return {left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

} // namespace

void VertexStream::begin(Rect clip) {
    m_vertices.clear();
    m_runs.clear();
    m_clip = clip;
    // Depth steps count from the cleared buffer again. The lists of the last submit() are left
    // alone, since coverage() reads them.
    m_opaqueQuads = 0;
}

bool VertexStream::shows(const Quad& quad) const {
    // Tests the upright box around the parallelogram, so a rotated quad may pass when only its box
    // reaches the clip. Corner (0, 0), right (30, 40) and up (-40, 30) give centre (-5, 35) and
    // reach (35, 35). A quad that only touches the clip's edge is not shown.
    const Vec2 center = quad.corner + (quad.right + quad.up) * 0.5f;
    const Vec2 reach =
        Vec2{std::abs(quad.right.x) + std::abs(quad.up.x), std::abs(quad.right.y) + std::abs(quad.up.y)} * 0.5f;
    return center.x + reach.x > m_clip.x && center.x - reach.x < m_clip.x + m_clip.width &&
           center.y + reach.y > m_clip.y && center.y - reach.y < m_clip.y + m_clip.height;
}

void VertexStream::addQuad(const Material& material, const Quad& quad, Rect texCoords, Color color) {
    // Must come before nextDepth(), so that a dropped opaque quad uses up none of the depth steps.
    if (material.texture == 0 || color.a == 0 || !shows(quad))
        return;
    color = premultiplied(color);
    const float depth = nextDepth(material.opaque);
    // Texture rows run downwards while positions run up, so the bottom corners take the far end of
    // the rectangle's height.
    const float left = texCoords.x, right = left + texCoords.width;
    const float top = texCoords.y, bottom = top + texCoords.height;
    const Vertex bottomLeft{quad.corner, depth, {left, bottom}, color};
    const Vertex bottomRight{quad.corner + quad.right, depth, {right, bottom}, color};
    const Vertex topLeft{quad.corner + quad.up, depth, {left, top}, color};
    const Vertex topRight{quad.corner + quad.right + quad.up, depth, {right, top}, color};
    append(material, {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight});
}

void VertexStream::addPolygon(const Material& material, std::span<const Corner> corners,
                              std::span<const std::array<std::uint8_t, 3>> triangles, Color color) {
    if (material.texture == 0 || color.a == 0 || corners.empty())
        return;
    Vec2 low = corners.front().position, high = low;
    for (const Corner& corner : corners) {
        low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
        high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
    }
    if (!shows({low, {high.x - low.x, 0}, {0, high.y - low.y}}))
        return;
    color = premultiplied(color);
    // Taken once for the whole polygon, so that its triangles keep one place in the order. The
    // indices in `triangles` must lie below corners.size().
    const float depth = nextDepth(material.opaque);
    const auto vertexOf = [&](std::uint8_t corner) {
        return Vertex{corners[corner].position, depth, corners[corner].texCoord, color};
    };
    for (const auto& [a, b, c] : triangles)
        append(material, {vertexOf(a), vertexOf(b), vertexOf(c)});
}

void VertexStream::addTriangle(const Material& material, Vec2 a, Vec2 b, Vec2 c, Color color) {
    color = premultiplied(color);
    const float depth = nextDepth(material.opaque);
    append(material, {{a, depth, {}, color}, {b, depth, {}, color}, {c, depth, {}, color}});
}

// An opaque quad takes the next step, and one that blends the step of the next opaque quad, which so hides it.
float VertexStream::nextDepth(bool opaque) {
    // Opaque, translucent, opaque take steps 1, 2 and 2: the middle quad passes GL_LESS over the
    // first and fails where the last has drawn.
    if (opaque)
        ++m_opaqueQuads;
    return depthAt(std::min(m_opaqueQuads + (opaque ? 0 : 1), depthSteps));
}

int VertexStream::submit(bool hasDepth) {
    // Depth order needs an opaque quad to gain from, and fewer of them than there are steps: after
    // 65535, a translucent quad would be capped to the step of the opaque quad below it and fail
    // GL_LESS there.
    orderDraws(hasDepth && m_opaqueQuads > 0 && m_opaqueQuads < depthSteps);
    if (m_byDepth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    if (!m_draws.empty()) {
        upload();
        const Run* previous = nullptr;
        for (const Run& draw : m_draws) {
            switchState(std::exchange(previous, &draw), draw);
            glDrawArrays(GL_TRIANGLES, draw.firstVertex, draw.vertexCount);
        }
    }
    // glClear obeys the scissor and the write masks, so state left by the last draw would cut or
    // block the caller's next clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return static_cast<int>(m_draws.size());
}

// By depth, the opaque runs come first, the last one first and each from its last triangle back, so that the nearest
// pixels are drawn first and hide the rest; then the translucent ones in order. Runs that meet are joined.
void VertexStream::orderDraws(bool byDepth) {
    m_byDepth = byDepth;
    m_drawnVertices.clear();
    m_draws.clear();
    if (!byDepth) {
        for (const Run& run : m_runs) {
            if (!run.material.onlyCovers)
                addDrawn(run, run.firstVertex, run.vertexCount);
        }
        return;
    }
    constexpr int corners = 3;
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        if (!run->material.opaque)
            continue;
        // A run of 12 vertices from 30 yields the triangles at 39, 36, 33 and 30. Within one
        // polygon the triangles share a depth, so the later one, drawn first, wins an overlap,
        // just as when drawn in the order added.
        for (GLint last = run->firstVertex + run->vertexCount - corners; last >= run->firstVertex; last -= corners)
            addDrawn(*run, last, corners);
    }
    for (const Run& run : m_runs) {
        if (!run.material.opaque)
            addDrawn(run, run.firstVertex, run.vertexCount);
    }
}

// Appends the run's vertices from `first` on to what is drawn: in a draw of its own unless the last one shares its
// state.
void VertexStream::addDrawn(const Run& run, GLint first, GLsizei count) {
    // `tinted` is no reason to split: one tinted run puts the joined draw on `program`, which
    // draws white vertices just as `untintedProgram` does.
    if (m_draws.empty() || m_draws.back().material != run.material || m_draws.back().clip != run.clip)
        m_draws.push_back({run.material, run.clip, static_cast<GLint>(m_drawnVertices.size()), 0});
    m_draws.back().vertexCount += count;
    m_draws.back().tinted |= run.tinted;
    m_drawnVertices.insert(m_drawnVertices.end(), &m_vertices[first], &m_vertices[first] + count);
}

// Replays the last draws on a depth buffer of its own.
Coverage VertexStream::coverage() const {
    constexpr int corners = 3;
    std::vector<float> nearest(static_cast<std::size_t>(designWidth) * designHeight, depthAt(0));
    Coverage coverage;
    for (const Run& draw : m_draws) {
        const bool opaque = draw.material.opaque;
        double& counted = draw.material.onlyCovers ? coverage.onlyCovered : opaque ? coverage.opaque : coverage.blended;
        for (GLint i = draw.firstVertex; i + corners <= draw.firstVertex + draw.vertexCount; i += corners) {
            const float depth = m_drawnVertices[i].depth;
            const auto passes = [&](int x, int y) {
                float& there = nearest[static_cast<std::size_t>(y) * designWidth + x];
                if (!m_byDepth)
                    return true;
                if (!(depth < there))
                    return false;
                // Mirrors the depth mask of switchState(): translucent pixels are tested but leave
                // no depth.
                if (opaque)
                    there = depth;
                return true;
            };
            counted += countPixels(m_drawnVertices[i].position, m_drawnVertices[i + 1].position,
                                   m_drawnVertices[i + 2].position, onTarget(draw.clip), passes);
        }
    }
    return coverage;
}

void VertexStream::append(const Material& material, std::initializer_list<Vertex> vertices) {
    // Only the last run can grow, which keeps the order of adding. A new run starts at the current
    // vertex count, so it must be made before the vertices are inserted.
    if (m_runs.empty() || m_runs.back().material != material || m_runs.back().clip != m_clip)
        m_runs.push_back({material, m_clip, static_cast<GLint>(m_vertices.size()), 0});
    m_runs.back().vertexCount += static_cast<GLsizei>(vertices.size());
    m_runs.back().tinted |= std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.color != Color{}; });
    m_vertices.insert(m_vertices.end(), vertices);
}

void VertexStream::upload() const {
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_drawnVertices.size() * sizeof(Vertex)),
                 m_drawnVertices.data(), GL_STREAM_DRAW);
    const auto describe = [](VertexAttribute attribute, GLint components, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, components, type, /*normalized=*/type != GL_FLOAT, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    constexpr GLint coordinates = sizeof(Vec2) / sizeof(float);
    constexpr GLint channels = sizeof(Color);
    static_assert(offsetof(Vertex, depth) == offsetof(Vertex, position) + sizeof(Vec2));
    // Position and depth go as one attribute of three floats, which is why they must lie side by
    // side.
    describe(PositionAttribute, coordinates + 1, GL_FLOAT, offsetof(Vertex, position));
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
    if (!from || from->material.opaque != to.material.opaque) {
        applyOpacity(to.material.opaque);
        // Translucent quads between the same two opaque ones share a step. If the first wrote its
        // depth, the second would fail GL_LESS where they overlap.
        glDepthMask(to.material.opaque ? GL_TRUE : GL_FALSE);
    }
    if (!from || from->material.onlyCovers != to.material.onlyCovers) {
        const GLboolean drawsColour = to.material.onlyCovers ? GL_FALSE : GL_TRUE;
        glColorMask(drawsColour, drawsColour, drawsColour, drawsColour);
    }
    if (!from || from->clip != to.clip)
        applyClip(to.clip);
}

} // namespace rt
