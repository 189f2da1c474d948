#pragma once

#include "runtime/render/Outline.h"
#include "runtime/render/ShaderProgram.h"
#include "runtime/render/TextAtlas.h"
#include "runtime/render/TextureCache.h"
#include "runtime/render/VertexStream.h"

#include <vector>

namespace rt {

// Where a sprite lies on the screen: the corner that shows its picture's bottom left, and the two sides from there.
Quad quadOf(const Sprite& sprite);

// Turns a scene's nodes into triangles, and keeps the textures, texts and programs that they need.
class Tessellator {
public:
    // It borrows all three. `untinted` stands in for `builtIn` where nothing is tinted.
    Tessellator(VertexStream& stream, const ShaderProgram& builtIn, const ShaderProgram& untinted);

    void fill(const Scene& scene);

private:
    struct CompiledProgram {
        std::string vertexSource;
        std::string fragmentSource;
        ShaderProgram program;
    };

    // A stretch of whole rows that an opaque sprite later in the frame covers from edge to edge.
    struct Band {
        std::size_t item = 0;
        float bottom = 0;
        float top = 0;
    };

    std::size_t firstShownItem(const Scene& scene);
    void findBands(const Scene& scene, std::size_t first);
    bool isHiddenLater(std::size_t item, const Quad& quad) const;
    void addSprite(const Sprite& sprite, std::size_t item);
    void addInCells(const Sprite& sprite, VertexStream::Material drawn, const Quad& quad, Rect source,
                    const Opacity& opacity, OpaqueRuns& opaqueRuns);
    void addOutlined(const Sprite& sprite, const VertexStream::Material& drawn, const Quad& quad, Rect source,
                     const Outline::Polygon& outline);
    void addCover(const Sprite& sprite, const Quad& quad, Rect source, OpaqueRuns& opaqueRuns);
    void addLabel(const Label& label);
    void addText(const Label& label, TextAtlas::Look look, Color color);
    void addShape(const Scene::Shape& shape, std::span<const Vec2> points);
    void addLine(std::span<const Vec2> points, bool closed, Color color);
    void addParticles(const Scene::Particles& particles, std::span<const ParticleQuad> quads);

    void preparePrograms(std::span<const Scene::Program> programs);
    VertexStream::Material material(GLuint texture, ProgramId program, Blend blend = Blend::Normal) const;
    VertexStream::Material plainColor() const { return material(m_textures.white(), ProgramId::BuiltIn); }

    VertexStream& m_stream;
    const ShaderProgram& m_builtIn;
    const ShaderProgram& m_untinted;
    TextureCache m_textures;
    TextAtlas m_gridTexts{GL_NEAREST};
    TextAtlas m_stretchedTexts{GL_LINEAR};
    std::vector<CompiledProgram> m_programs; // by id
    std::vector<Band> m_bands;
    // Where a sprite drawn in cells is cut, across and up, and the runs of columns of its row and of the row before.
    struct Cells {
        std::vector<float> columns, rows, runs, previousRuns;
    } m_cells;
};

} // namespace rt
