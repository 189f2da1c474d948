#pragma once

#include "runtime/render/Coverage.h"
#include "runtime/render/GlObject.h"
#include "runtime/scene/Scene.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

// A parallelogram: the corner that shows the picture's bottom left, and the two sides that leave it.
struct Quad {
    Vec2 corner;
    Vec2 right;
    Vec2 up;
};

// The triangles of one frame, in runs of one state each.
//
// Where the frame buffer has depth, what is opaque is drawn first, the last added first, and each opaque quad writes
// its place in the order as its depth; what is translucent follows in the order added, behind every opaque quad added
// after it. So no pixel is shaded for what a later quad covers with opaque texels, and the picture is the same as when
// everything is drawn in the order added.
class VertexStream {
public:
    struct Material {
        GLuint texture = 0;
        GLuint program = 0;
        Blend blend = Blend::Normal;
        // If not 0, it draws the same as `program` where every vertex is white, and a run of only those uses it.
        GLuint untintedProgram = 0;
        // Every pixel that it draws is opaque, and so replaces what lies below without blending.
        bool opaque = false;
        // With `opaque`, it draws no colour but only hides what was added before it, where the quad after it is
        // opaque: a part of a sprite that blends elsewhere. Without depth it is left out.
        bool onlyCovers = false;

        friend bool operator==(const Material&, const Material&) = default;
    };

    void begin(Rect clip);
    void setClip(Rect clip) { m_clip = clip; }
    // Whether any of the quad may lie inside the clip.
    bool shows(const Quad& quad) const;

    // A corner of a polygon, and the point of the picture that it shows, from the picture's top left.
    struct Corner {
        Vec2 position;
        Vec2 texCoord;
    };

    // `texCoords` start at the picture's top left; a negative size mirrors it.
    void addQuad(const Material& material, const Quad& quad, Rect texCoords, Color color);
    // A polygon, drawn as the triangles of its corners that `triangles` names, at one place in the order.
    void addPolygon(const Material& material, std::span<const Corner> corners,
                    std::span<const std::array<std::uint8_t, 3>> triangles, Color color);
    void addTriangle(const Material& material, Vec2 a, Vec2 b, Vec2 c, Color color);

    // Draws into the bound frame buffer and returns the number of draw calls. It draws by depth when it `hasDepth`,
    // which the caller has cleared to the farthest; else everything in order.
    int submit(bool hasDepth);

    // The pixels that the last `submit` shaded: those whose centres lie inside a triangle, its clip and the target,
    // and that the depth test lets through.
    Coverage coverage() const;

private:
    struct Vertex {
        Vec2 position;
        float depth = 0; // from 1, the farthest, down by a step for each opaque quad
        Vec2 texCoord;
        Color color; // premultiplied
    };

    struct Run {
        GLuint program() const {
            return tinted || !material.untintedProgram ? material.program : material.untintedProgram;
        }

        Material material;
        Rect clip;
        GLint firstVertex = 0;
        GLsizei vertexCount = 0;
        bool tinted = false; // whether a vertex is not white
    };

    void append(const Material& material, std::initializer_list<Vertex> vertices);
    float nextDepth(bool opaque);
    void orderDraws(bool byDepth);
    void addDrawn(const Run& run, GLint first, GLsizei count);
    void upload() const;
    static void switchState(const Run* from, const Run& to);

    GlBuffer m_buffer = makeBuffer();
    std::vector<Vertex> m_vertices; // as added
    std::vector<Run> m_runs;
    Rect m_clip = Scene::wholeScreen;
    int m_opaqueQuads = 0;
    // What the last `submit` drew, in its order.
    std::vector<Vertex> m_drawnVertices;
    std::vector<Run> m_draws;
    bool m_byDepth = false;
};

} // namespace rt
