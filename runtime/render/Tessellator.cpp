#include "runtime/render/Tessellator.h"

#include "runtime/scene/Font.h"
#include "runtime/scene/Texture.h"
#include "runtime/scene/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace rt {

namespace {

// Applies a linear map, which turns or scales about the origin.
template <typename Map>
Quad mapped(const Quad& quad, Map map) {
    return {map(quad.corner), map(quad.right), map(quad.up)};
}

Quad turnedAboutCenter(const Quad& quad, float degrees) {
    const Vec2 turn = direction(degrees);
    const Vec2 toCenter = (quad.right + quad.up) * 0.5f;
    return {quad.corner + toCenter - rotated(toCenter, turn), rotated(quad.right, turn), rotated(quad.up, turn)};
}

// Tips the plane about the x axis and then the y axis, seen without perspective.
Quad tilted(const Quad& quad, Vec2 degrees) {
    const Vec2 aboutX = direction(degrees.x);
    const Vec2 aboutY = direction(degrees.y);
    return mapped(quad, [&](Vec2 v) { return Vec2{v.x * aboutY.x + v.y * aboutX.y * aboutY.y, v.y * aboutX.x}; });
}

Quad quadOf(const Sprite& sprite) {
    const float width = sprite.source.width;
    const float height = sprite.source.height;
    Quad quad{{-sprite.anchor.x * width, -sprite.anchor.y * height}, {width, 0}, {0, height}};
    if (sprite.planeAngle != 0)
        quad = turnedAboutCenter(quad, sprite.planeAngle);
    quad = mapped(quad, [&](Vec2 v) { return Vec2{v.x * sprite.scale.x, v.y * sprite.scale.y}; });
    if (sprite.tilt != Vec2{})
        quad = tilted(quad, sprite.tilt);
    if (sprite.rotation != 0)
        quad = mapped(quad, [turn = direction(-sprite.rotation)](Vec2 v) { return rotated(v, turn); });
    quad.corner = quad.corner + sprite.position;
    return quad;
}

// The part of a sprite's quad that shows `part` of its source. Its up side runs from the source's bottom to its top,
// unless flipped.
Quad partOf(const Quad& quad, Rect source, Rect part, bool flipX, bool flipY) {
    float fromX = (part.x - source.x) / source.width;
    float toX = (part.x + part.width - source.x) / source.width;
    float fromY = (source.y + source.height - part.y - part.height) / source.height;
    float toY = (source.y + source.height - part.y) / source.height;
    if (flipX)
        std::tie(fromX, toX) = std::pair{1 - toX, 1 - fromX};
    if (flipY)
        std::tie(fromY, toY) = std::pair{1 - toY, 1 - fromY};
    return {quad.corner + quad.right * fromX + quad.up * fromY, quad.right * (toX - fromX), quad.up * (toY - fromY)};
}

Quad quadOf(const ParticleQuad& particle) {
    const Vec2 size{particle.size.width, particle.size.height};
    return turnedAboutCenter({particle.center - size * 0.5f, {size.x, 0}, {0, size.y}}, -particle.rotation);
}

Rect texCoordsOf(const Texture& texture, Rect source, bool flipX = false, bool flipY = false) {
    const auto fit = [](float& start, float& length, int side, bool flip) {
        // A single texel is stretched as a plain colour, without its neighbours.
        if (length == 1) {
            start += 0.5f;
            length = 0;
        }
        start /= static_cast<float>(side);
        length /= static_cast<float>(side);
        if (flip) {
            start += length;
            length = -length;
        }
    };
    fit(source.x, source.width, texture.width(), flipX);
    fit(source.y, source.height, texture.height(), flipY);
    return source;
}

// Small text is rasterised at its own size and put on the pixel grid. Large text is stretched from a few sizes,
// so that a title that zooms does not fill the atlas.
struct TextSize {
    static constexpr float largestExact = 44, largest = 160, step = 8;

    explicit TextSize(float scale)
        : onGrid(scale * Font::baseSize <= largestExact),
          rasterScale(onGrid ? scale
                             : std::min(std::ceil(scale * Font::baseSize / step) * step, largest) / Font::baseSize),
          stretch(scale / rasterScale) {}

    bool onGrid = false;
    float rasterScale = 1;
    float stretch = 1;
};

// The label's box, with room for outlines and for letters that reach out of it.
Quad surroundingsOf(const Label& label) {
    const float margin = Font::baseSize * label.scale;
    const float width = label.layout->size().width * label.scale + 2 * margin;
    const float height = label.layout->size().height * label.scale + 2 * margin;
    return {label.position + Vec2{-width / 2, margin - height}, {width, 0}, {0, height}};
}

// From the middle of a line to its left edge, at a point between two segments.
Vec2 toEdge(Vec2 before, Vec2 point, Vec2 after) {
    constexpr float halfWidth = 1;
    constexpr float longestMitre = 2;
    const Vec2 incoming = normalized(point - before);
    const Vec2 outgoing = normalized(after - point);
    const Vec2 along = normalized(incoming + outgoing);
    return perpendicular(along) *
           (halfWidth / std::max({dot(along, incoming), dot(along, outgoing), 1 / longestMitre}));
}

bool isOpaque(const Sprite& sprite, const Opacity& opacity) {
    constexpr std::uint8_t solid = 255;
    return sprite.blend == Blend::Normal && sprite.program == ProgramId::BuiltIn && sprite.color.a == solid &&
           opacity.covers(sprite.source);
}

// Whether the quad is upright and covers the whole screen.
bool coversScreen(const Quad& quad) {
    if (quad.right.y != 0 || quad.up.x != 0)
        return false;
    const Vec2 far = quad.corner + quad.right + quad.up;
    return std::min(quad.corner.x, far.x) <= 0 && std::max(quad.corner.x, far.x) >= designWidth &&
           std::min(quad.corner.y, far.y) <= 0 && std::max(quad.corner.y, far.y) >= designHeight;
}

} // namespace

Tessellator::Tessellator(VertexStream& stream, const ShaderProgram& builtIn, const ShaderProgram& untinted)
    : m_stream(stream), m_builtIn(builtIn), m_untinted(untinted) {}

void Tessellator::fill(const Scene& scene) {
    m_gridTexts.beginFrame();
    m_stretchedTexts.beginFrame();
    m_textures.dropDead();
    for (const auto& texture : scene.textures())
        m_textures.nameOf(*texture);
    preparePrograms(scene.programs());

    const std::size_t first = firstShownItem(scene);
    findBands(scene, first);
    m_stream.begin(first == 0 ? scene.initialClip() : Scene::wholeScreen);
    for (std::size_t index = first; index < scene.items().size(); ++index) {
        const Scene::Item& item = scene.items()[index];
        switch (item.kind) {
        case Scene::Kind::Sprite: addSprite(scene.sprites()[item.index], index); break;
        case Scene::Kind::Label: addLabel(scene.labels()[item.index]); break;
        case Scene::Kind::Shape: addShape(scene.shapes()[item.index], scene.points(scene.shapes()[item.index])); break;
        case Scene::Kind::Particles:
            addParticles(scene.particles()[item.index], scene.quads(scene.particles()[item.index]));
            break;
        case Scene::Kind::Clip: m_stream.setClip(scene.clips()[item.index]); break;
        }
    }
}

// Where the last opaque sprite that covers the whole screen lies, which hides all before it; else the first item.
std::size_t Tessellator::firstShownItem(const Scene& scene) {
    std::size_t first = 0;
    Rect clip = scene.initialClip();
    for (std::size_t index = 0; index < scene.items().size(); ++index) {
        const Scene::Item& item = scene.items()[index];
        if (item.kind == Scene::Kind::Clip)
            clip = scene.clips()[item.index];
        if (item.kind != Scene::Kind::Sprite || clip != Scene::wholeScreen)
            continue;
        const Sprite& sprite = scene.sprites()[item.index];
        const bool isLarge = std::abs(sprite.source.width * sprite.scale.x) >= designWidth &&
                             std::abs(sprite.source.height * sprite.scale.y) >= designHeight;
        if (isLarge && isOpaque(sprite, m_textures.find(*sprite.texture).opacity) && coversScreen(quadOf(sprite)))
            first = index;
    }
    return first;
}

// Panels that span the screen, such as a lobby screen's backdrop under the battle's band, hide whatever was drawn
// there before them.
void Tessellator::findBands(const Scene& scene, std::size_t first) {
    m_bands.clear();
    Rect clip = first == 0 ? scene.initialClip() : Scene::wholeScreen;
    for (std::size_t index = first; index < scene.items().size(); ++index) {
        const Scene::Item& item = scene.items()[index];
        if (item.kind == Scene::Kind::Clip)
            clip = scene.clips()[item.index];
        if (item.kind != Scene::Kind::Sprite || clip != Scene::wholeScreen)
            continue;
        const Sprite& sprite = scene.sprites()[item.index];
        if (std::abs(sprite.source.width * sprite.scale.x) < designWidth)
            continue;
        const Quad quad = quadOf(sprite);
        const Vec2 far = quad.corner + quad.right + quad.up;
        const bool spansTheWidth = quad.right.y == 0 && quad.up.x == 0 && std::min(quad.corner.x, far.x) <= 0 &&
                                   std::max(quad.corner.x, far.x) >= designWidth;
        if (spansTheWidth && isOpaque(sprite, m_textures.find(*sprite.texture).opacity))
            m_bands.push_back({index, std::min(quad.corner.y, far.y), std::max(quad.corner.y, far.y)});
    }
}

// Whether all of the quad that lies on the screen is covered by one band drawn after it.
bool Tessellator::isHiddenLater(std::size_t item, const Quad& quad) const {
    const Vec2 corners[] = {quad.corner, quad.corner + quad.right, quad.corner + quad.up,
                            quad.corner + quad.right + quad.up};
    float bottom = designHeight, top = 0;
    for (const Vec2 corner : corners) {
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    bottom = std::max(bottom, 0.0f);
    top = std::min(top, static_cast<float>(designHeight));
    return std::ranges::any_of(
        m_bands, [&](const Band& band) { return band.item > item && band.bottom <= bottom && top <= band.top; });
}

// Margins without colour are cut off, so that the pixels that they cover are not filled for nothing. The built-in
// program draws premultiplied texels, which add nothing there in either blend; a source of one texel a side is a
// plain colour and stays whole.
void Tessellator::addSprite(const Sprite& sprite, std::size_t item) {
    const TextureCache::Uploaded& uploaded = m_textures.find(*sprite.texture);
    VertexStream::Material drawn = material(uploaded.texture.name(), sprite.program, sprite.blend);
    drawn.opaque = isOpaque(sprite, uploaded.opacity);
    Quad quad = quadOf(sprite);
    if (isHiddenLater(item, quad))
        return;
    Rect source = sprite.source;
    constexpr float plainColour = 1;
    if (sprite.program == ProgramId::BuiltIn && source.width > plainColour && source.height > plainColour) {
        const Rect part = uploaded.opacity.visiblePart(source);
        if (part.width <= 0 || part.height <= 0)
            return;
        if (part.width > plainColour && part.height > plainColour && part != source) {
            quad = partOf(quad, source, part, sprite.flipX, sprite.flipY);
            source = part;
        }
    }
    m_stream.addQuad(drawn, quad, texCoordsOf(*sprite.texture, source, sprite.flipX, sprite.flipY), sprite.color);
}

void Tessellator::addLabel(const Label& label) {
    if (!(label.scale * Font::baseSize >= 1) || !m_stream.shows(surroundingsOf(label)))
        return;
    if (!label.outlined) {
        addText(label, TextAtlas::Look::Letters, label.color);
    } else if (label.outlineColor == Color{0, 0, 0, label.color.a}) {
        addText(label, TextAtlas::Look::LettersOnBlack, label.color);
    } else {
        addText(label, TextAtlas::Look::Outline, label.outlineColor);
        addText(label, TextAtlas::Look::Letters, label.color);
    }
}

void Tessellator::addText(const Label& label, TextAtlas::Look look, Color color) {
    const TextSize size(label.scale);
    TextAtlas& atlas = size.onGrid ? m_gridTexts : m_stretchedTexts;
    const float left = std::round(label.position.x - label.layout->size().width * label.scale / 2);
    for (const TextAtlas::Strip& strip : atlas.find(*label.layout, size.rasterScale, look)) {
        const float baseline = label.position.y - strip.baseline * label.scale;
        const Vec2 origin{left, size.onGrid ? std::round(baseline) : baseline};
        const Quad quad{origin + Vec2{strip.box.x, strip.box.y} * size.stretch,
                        {strip.box.width * size.stretch, 0},
                        {0, strip.box.height * size.stretch}};
        m_stream.addQuad(material(strip.texture, label.program), quad, strip.texCoords, color);
    }
}

void Tessellator::addShape(const Scene::Shape& shape, std::span<const Vec2> points) {
    if (shape.kind != ShapeKind::Fan) {
        addLine(points, shape.kind == ShapeKind::Outline, shape.color);
        return;
    }
    for (std::size_t i = 2; i < points.size(); ++i)
        m_stream.addTriangle(plainColor(), points.front(), points[i - 1], points[i], shape.color);
}

// Mitred, so that a translucent line covers no pixel twice.
void Tessellator::addLine(std::span<const Vec2> points, bool closed, Color color) {
    const std::ptrdiff_t count = std::ssize(points);
    const auto point = [&](std::ptrdiff_t i) {
        return points[closed ? (i + count) % count : std::clamp<std::ptrdiff_t>(i, 0, count - 1)];
    };
    const auto edge = [&](std::ptrdiff_t i) { return toEdge(point(i - 1), point(i), point(i + 1)); };
    for (std::ptrdiff_t i = 0; i < (closed ? count : count - 1); ++i) {
        const Vec2 from = point(i), fromSide = edge(i);
        const Vec2 to = point(i + 1), toSide = edge(i + 1);
        m_stream.addTriangle(plainColor(), from + fromSide, from - fromSide, to + toSide, color);
        m_stream.addTriangle(plainColor(), to + toSide, from - fromSide, to - toSide, color);
    }
}

void Tessellator::addParticles(const Scene::Particles& particles, std::span<const ParticleQuad> quads) {
    const VertexStream::Material drawn =
        material(m_textures.nameOf(*particles.texture), ProgramId::BuiltIn, particles.blend);
    for (const ParticleQuad& particle : quads)
        m_stream.addQuad(drawn, quadOf(particle), texCoordsOf(*particles.texture, particle.source), particle.color);
}

void Tessellator::preparePrograms(std::span<const Scene::Program> programs) {
    // Ids are the scene's own, and one renderer may be shown several scenes.
    const auto firstStale =
        std::ranges::mismatch(m_programs, programs, [](const auto& compiled, const auto& wanted) {
            return compiled.vertexSource == wanted.vertexSource && compiled.fragmentSource == wanted.fragmentSource;
        }).in1;
    m_programs.erase(firstStale, m_programs.end());
    for (const auto& [vertex, fragment, uniforms] : programs.subspan(m_programs.size()))
        m_programs.push_back({vertex, fragment, ShaderProgram(vertex, fragment)});

    for (std::size_t id = 0; id < programs.size(); ++id) {
        if (m_programs[id].program.isLinked())
            m_programs[id].program.setUniforms(programs[id].uniforms);
    }
}

// A program that cannot be used draws as the built-in one.
VertexStream::Material Tessellator::material(GLuint texture, ProgramId id, Blend blend) const {
    const ShaderProgram& program = m_programs[static_cast<std::size_t>(id)].program;
    if (id != ProgramId::BuiltIn && program.isLinked())
        return {texture, program.name(), blend};
    return {texture, m_builtIn.name(), blend, m_untinted.name()};
}

} // namespace rt
