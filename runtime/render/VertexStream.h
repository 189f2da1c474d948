#pragma once

#include "runtime/render/Coverage.h"
#include "runtime/render/GlObject.h"
#include "runtime/scene/Scene.h"

#include <vector>

namespace rt {

// A parallelogram: the corner that shows the picture's bottom left, and the two sides that leave it.
struct Quad {
    Vec2 corner;
    Vec2 right;
    Vec2 up;
};

// The triangles of one frame, in runs that each take one draw call.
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

        friend bool operator==(const Material&, const Material&) = default;
    };

    void begin(Rect clip);
    void setClip(Rect clip) { m_clip = clip; }
    // Whether any of the quad may lie inside the clip.
    bool shows(const Quad& quad) const;

    // `texCoords` start at the picture's top left; a negative size mirrors it.
    void addQuad(const Material& material, const Quad& quad, Rect texCoords, Color color);
    void addTriangle(const Material& material, Vec2 a, Vec2 b, Vec2 c, Color color);

    // Draws into the bound frame buffer and returns the number of draw calls.
    int submit() const;

    // The pixels that the triangles cover inside their clips and the target.
    Coverage coverage() const;

private:
    struct Vertex {
        Vec2 position;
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
    void upload() const;
    static void switchState(const Run* from, const Run& to);

    GlBuffer m_buffer = makeBuffer();
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    Rect m_clip = Scene::wholeScreen;
};

} // namespace rt
