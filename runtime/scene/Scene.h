#pragma once

#include "runtime/scene/Nodes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// One particle as it is drawn.
struct ParticleQuad {
    Vec2 center;
    Size size;
    float rotation = 0; // degrees clockwise
    Color color;
    Rect source; // in texels, from the texture's top left
};

// What one frame shows, as plain records. It needs no GL; a Renderer turns it into pixels.
// Nodes are drawn by rising `order`, and those of equal order as they were added.
// The textures and layouts of a frame are kept alive until the next one begins.
class Scene {
public:
    enum class Kind : std::uint8_t { Sprite, Label, Shape, Particles, Clip };

    // One step of the frame: `index` points into the pool of its kind.
    struct Item {
        int order = 0;
        Kind kind = Kind::Sprite;
        std::uint32_t index = 0;
    };

    struct Shape {
        ShapeKind kind = ShapeKind::Polyline;
        Color color;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
    };

    struct Particles {
        const Texture* texture = nullptr;
        Blend blend = Blend::Normal;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
    };

    struct Uniform {
        std::string name;
        std::array<float, 2> value{};
        int components = 1;
    };

    // An empty source stands for the built-in shader of that stage.
    struct Program {
        std::string vertexSource;
        std::string fragmentSource;
        std::vector<Uniform> uniforms;
    };

    struct VisibleText {
        std::string_view text; // valid until the next frame begins
        Rect box;              // cut to the clip; from the bottom left like every position here
        int order = 0;
    };

    static constexpr Rect wholeScreen{0, 0, designWidth, designHeight};

    // With room for a busy frame, so that a frame with more on the screen than those before it rarely allocates.
    Scene();

    // Forgets the previous frame's nodes. Programs and the clip stay.
    void beginFrame();

    // A sprite without a texture and a label without a layout are left out.
    void add(const Sprite& sprite, int order);
    void add(const Label& label, int order);
    void addShape(ShapeKind kind, std::span<const Vec2> points, Color color, int order);
    // Returns `count` quads for the caller to fill before it adds anything else.
    std::span<ParticleQuad> addParticles(const Texture& texture, Blend blend, std::size_t count, int order);
    // Clips what is added after it at this order, and all that follows, also in later frames.
    // The rectangle is cut to whole pixels; a negative size is empty.
    void setClip(Rect clip, int order);

    // Asks for the texture to be uploaded with this frame, so that its first use costs nothing.
    void warmUp(const Texture& texture);

    // The same sources give the same id. assets/shaders/normal.vsh and normal.fsh show what a shader is given.
    ProgramId addProgram(std::string_view vertexSource, std::string_view fragmentSource);
    // The value set last holds for the whole frame.
    void setUniform(ProgramId program, std::string_view name, float value);
    void setUniform(ProgramId program, std::string_view name, Vec2 value);

    // In drawing order.
    std::span<const Item> items() const { return m_items; }
    // The pools, each in the order of adding.
    std::span<const Sprite> sprites() const { return m_sprites; }
    std::span<const Label> labels() const { return m_labels; }
    std::span<const Shape> shapes() const { return m_shapes; }
    std::span<const Particles> particles() const { return m_particles; }
    std::span<const Rect> clips() const { return m_clips; }
    std::span<const Vec2> points(const Shape& shape) const;
    std::span<const ParticleQuad> quads(const Particles& particles) const;
    std::span<const std::shared_ptr<const Texture>> textures() const { return m_textures; }
    std::span<const Program> programs() const { return m_programs; }
    const Program& program(ProgramId id) const { return m_programs[static_cast<std::size_t>(id)]; }

    // The clip that earlier frames left in force, and the one that this frame leaves.
    Rect initialClip() const { return m_initialClip; }
    Rect finalClip() const;

    // The labels that show at least a part of themselves, bottom-most first.
    std::vector<VisibleText> visibleTexts() const;
    // The changes of texture, program, blend or clip: about what a renderer counts if nothing is out of sight.
    int drawCalls() const;

private:
    void insert(Kind kind, std::size_t index, int order);
    void retain(const Texture& texture);
    std::size_t indexSlotOf(const Texture& texture) const;
    void growTextureIndex();
    Uniform& uniform(ProgramId program, std::string_view name);

    std::vector<Item> m_items;
    std::vector<Sprite> m_sprites;
    std::vector<Label> m_labels;
    std::vector<Shape> m_shapes;
    std::vector<Vec2> m_points;
    std::vector<Particles> m_particles;
    std::vector<ParticleQuad> m_quads;
    std::vector<Rect> m_clips;
    std::vector<std::shared_ptr<const Texture>> m_textures;
    std::vector<const Texture*> m_textureIndex; // open addressing; null is free
    std::vector<std::shared_ptr<const TextLayout>> m_layouts;
    std::vector<Program> m_programs{Program{}};
    Rect m_initialClip = wholeScreen;
};

} // namespace rt
