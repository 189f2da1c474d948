#include "runtime/render/Tessellator.h"

#include "runtime/scene/Font.h"
#include "runtime/scene/Texture.h"
#include "runtime/scene/VectorMath.h"

#include <algorithm>
#include <array>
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

// Whether a sprite replaces what lies below wherever its texels are opaque.
bool replacesWhereOpaque(const Sprite& sprite) {
    constexpr std::uint8_t solid = 255;
    return sprite.blend == Blend::Normal && sprite.program == ProgramId::BuiltIn && sprite.color.a == solid;
}

// Whether it does so and is upright, so that a part of it can be cut off along a row of texels.
bool couldBeOpaque(const Sprite& sprite) {
    return replacesWhereOpaque(sprite) && sprite.rotation == 0 && sprite.tilt == Vec2{} && sprite.planeAngle == 0;
}

// Below this many pixels a cover is not drawn, as the extra quad would cost more than the pixels that it may hide.
constexpr float smallestCoverArea = 8 * 8;

float areaOf(const Quad& quad) {
    return std::abs(quad.right.x * quad.up.y - quad.right.y * quad.up.x);
}

// What drawing a polygon costs beside the pixels that it fills, in pixels: setting up each triangle, and drawing twice
// the blocks of pixels that a side shared by two triangles crosses, for each pixel of its length.
constexpr float costOfATriangle = 64;
constexpr float costOfASharedSide = 4;

// Of the outlines of the sprite's source, the one that costs least to draw on the quad.
const Outline::Polygon& cheapestOutline(const Outline::Shape& outline, const Quad& quad) {
    const Outline::Polygon& whole = outline.cut[0];
    const float pixelsPerTexel = std::sqrt(areaOf(quad) / whole.area);
    const auto cost = [&](const Outline::Polygon& polygon) {
        return polygon.area * pixelsPerTexel * pixelsPerTexel +
               polygon.innerEdges * pixelsPerTexel * costOfASharedSide + polygon.triangleCount * costOfATriangle;
    };
    const Outline::Polygon* cheapest = &whole;
    float least = cost(whole);
    for (std::size_t cuts = 1; cuts <= outline.cutCount; ++cuts) {
        const float costOfCut = cost(outline.cut[cuts]);
        if (costOfCut < least)
            cheapest = &outline.cut[cuts], least = costOfCut;
    }
    return *cheapest;
}

// Below this many texels a sprite is drawn whole, as the extra quads would cost more than blending saves.
constexpr float smallestSplitArea = 128 * 128;

// Whether the quad is upright and covers the whole screen.
bool coversScreen(const Quad& quad) {
    if (quad.right.y != 0 || quad.up.x != 0)
        return false;
    const Vec2 far = quad.corner + quad.right + quad.up;
    return std::min(quad.corner.x, far.x) <= 0 && std::max(quad.corner.x, far.x) >= designWidth &&
           std::min(quad.corner.y, far.y) <= 0 && std::max(quad.corner.y, far.y) >= designHeight;
}

// Calls visit(index, sprite) for each sprite from the item FIRST on that is drawn with no clip but the screen; CLIP is
// the one in force at FIRST.
template <typename Visit>
void forEachUnclippedSprite(const Scene& scene, std::size_t first, Rect clip, const Visit& visit) {
    for (std::size_t index = first; index < scene.items().size(); ++index) {
        const Scene::Item& item = scene.items()[index];
        if (item.kind == Scene::Kind::Clip)
            clip = scene.clips()[item.index];
        if (item.kind == Scene::Kind::Sprite && clip == Scene::wholeScreen)
            visit(index, scene.sprites()[item.index]);
    }
}

} // namespace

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
    const auto coversAll = [&](std::size_t index, const Sprite& sprite) {
        const bool isLarge = std::abs(sprite.source.width * sprite.scale.x) >= designWidth &&
                             std::abs(sprite.source.height * sprite.scale.y) >= designHeight;
        if (isLarge && isOpaque(sprite, m_textures.find(*sprite.texture).opacity) && coversScreen(quadOf(sprite)))
            first = index;
    };
    forEachUnclippedSprite(scene, 0, scene.initialClip(), coversAll);
    return first;
}

// Panels that span the screen, such as a lobby screen's backdrop under the battle's band, hide whatever was drawn
// there before them.
void Tessellator::findBands(const Scene& scene, std::size_t first) {
    m_bands.clear();
    const auto noteBand = [&](std::size_t index, const Sprite& sprite) {
        if (std::abs(sprite.source.width * sprite.scale.x) < designWidth)
            return;
        const Quad quad = quadOf(sprite);
        const Vec2 far = quad.corner + quad.right + quad.up;
        const bool spansTheWidth = quad.right.y == 0 && quad.up.x == 0 && std::min(quad.corner.x, far.x) <= 0 &&
                                   std::max(quad.corner.x, far.x) >= designWidth;
        if (spansTheWidth && isOpaque(sprite, m_textures.find(*sprite.texture).opacity))
            m_bands.push_back({index, std::min(quad.corner.y, far.y), std::max(quad.corner.y, far.y)});
    };
    forEachUnclippedSprite(scene, first, first == 0 ? scene.initialClip() : Scene::wholeScreen, noteBand);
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

// Margins without colour are cut off, and so are clear corners, so that the pixels that they cover are not filled for
// nothing. The built-in program draws premultiplied texels, which add nothing there in either blend; a source of one
// texel a side is a plain colour and stays whole.
void Tessellator::addSprite(const Sprite& sprite, std::size_t item) {
    TextureCache::Uploaded& uploaded = m_textures.find(*sprite.texture);
    VertexStream::Material drawn = material(uploaded.texture.name(), sprite.program, sprite.blend);
    drawn.opaque = isOpaque(sprite, uploaded.opacity);
    Quad quad = quadOf(sprite);
    if (isHiddenLater(item, quad))
        return;
    Rect source = sprite.source;
    const Outline::Shape* outline = nullptr;
    constexpr float plainColour = 1;
    if (sprite.program == ProgramId::BuiltIn && source.width > plainColour && source.height > plainColour) {
        outline = &uploaded.outline.of(source);
        const Rect part = outline->bounds;
        if (part.width <= 0 || part.height <= 0)
            return;
        if (part.width > plainColour && part.height > plainColour && part != source) {
            quad = partOf(quad, source, part, sprite.flipX, sprite.flipY);
            source = part;
        }
    }
    if (!drawn.opaque && couldBeOpaque(sprite) && source.width * source.height >= smallestSplitArea) {
        addInCells(sprite, drawn, quad, source, uploaded.opacity, uploaded.opaqueRuns);
        return;
    }
    if (!drawn.opaque && replacesWhereOpaque(sprite) && drawn.texture != 0)
        addCover(sprite, quad, source, uploaded.opaqueRuns);
    if (!drawn.opaque && outline && outline->cutCount > 0) {
        if (const Outline::Polygon& cheapest = cheapestOutline(*outline, quad); &cheapest != &outline->cut[0]) {
            addOutlined(sprite, drawn, quad, source, cheapest);
            return;
        }
    }
    m_stream.addQuad(drawn, quad, texCoordsOf(*sprite.texture, source, sprite.flipX, sprite.flipY), sprite.color);
}

// Each corner of the outline is put where the quad shows that point of the picture.
void Tessellator::addOutlined(const Sprite& sprite, const VertexStream::Material& drawn, const Quad& quad, Rect source,
                              const Outline::Polygon& outline) {
    std::array<VertexStream::Corner, Outline::mostCorners> corners{};
    const std::span<const Vec2> polygon = outline.cornersUsed();
    const auto width = static_cast<float>(sprite.texture->width());
    const auto height = static_cast<float>(sprite.texture->height());
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 texel = polygon[i];
        float across = (texel.x - source.x) / source.width;
        float up = (source.y + source.height - texel.y) / source.height;
        if (sprite.flipX)
            across = 1 - across;
        if (sprite.flipY)
            up = 1 - up;
        corners[i] = {quad.corner + quad.right * across + quad.up * up, {texel.x / width, texel.y / height}};
    }
    m_stream.addPolygon(drawn, std::span(corners.data(), polygon.size()), outline.trianglesUsed(), sprite.color);
}

// Where a sprite that blends is opaque all the same, what lies below it never shows and needs no shading: covers over
// the few largest upright parts of it that are opaque tell the depth test so. The sprite itself is still drawn whole
// and blended, from the same vertices, so that every pixel that it shows is the same.
void Tessellator::addCover(const Sprite& sprite, const Quad& quad, Rect source, OpaqueRuns& opaqueRuns) {
    if (areaOf(quad) < smallestCoverArea)
        return;
    VertexStream::Material material = plainColor();
    material.opaque = true;
    material.onlyCovers = true;
    for (const Rect core : opaqueRuns.cores(source)) {
        const Quad cover = partOf(quad, source, core, sprite.flipX, sprite.flipY);
        if (areaOf(cover) < smallestCoverArea)
            return;
        m_stream.addQuad(material, cover, {}, Color{});
    }
}

// A large picture that is opaque but for some cells, such as a floor with a window and soft walls, is drawn as
// rectangles of whole cells, so that only those that need it are blended, each over covers of its opaque texels. Each
// pixel still belongs to one rectangle.
void Tessellator::addInCells(const Sprite& sprite, VertexStream::Material drawn, const Quad& quad, Rect source,
                             const Opacity& opacity, OpaqueRuns& opaqueRuns) {
    const Rect whole = source;
    // None is a single texel wide or high, which would be drawn as a plain colour.
    constexpr float lowest = 2;
    const auto cut = [&](std::vector<float>& at, float start, float length) {
        at.assign(1, start);
        constexpr float cell = Opacity::cellSide;
        for (float edge = (std::floor(start / cell) + 1) * cell; edge < start + length; edge += cell) {
            if (edge - at.back() >= lowest && start + length - edge >= lowest)
                at.push_back(edge);
        }
        at.push_back(start + length);
    };
    // Kept from sprite to sprite, so that a frame allocates nothing for them.
    std::vector<float>& columns = m_cells.columns;
    std::vector<float>& rows = m_cells.rows;
    std::vector<float>& runs = m_cells.runs;
    std::vector<float>& previousRuns = m_cells.previousRuns;
    cut(columns, whole.x, whole.width);
    cut(rows, whole.y, whole.height);
    const auto add = [&](Rect part) {
        drawn.opaque = opacity.covers(part);
        const Quad partQuad = partOf(quad, whole, part, sprite.flipX, sprite.flipY);
        if (!drawn.opaque)
            addCover(sprite, partQuad, part, opaqueRuns);
        m_stream.addQuad(drawn, partQuad, texCoordsOf(*sprite.texture, part, sprite.flipX, sprite.flipY), sprite.color);
    };
    // Rows that are cut alike are drawn as one: a run of columns of the same kind, from the first of those rows.
    previousRuns.clear();
    float runsFrom = whole.y;
    const auto addRuns = [&](float to) {
        for (std::size_t i = 0; i + 1 < previousRuns.size(); ++i)
            add({previousRuns[i], runsFrom, previousRuns[i + 1] - previousRuns[i], to - runsFrom});
        runsFrom = to;
    };
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        runs.assign(1, columns.front());
        bool runIsOpaque = false;
        for (std::size_t column = 0; column + 1 < columns.size(); ++column) {
            const bool isOpaque = opacity.covers(
                {columns[column], rows[row], columns[column + 1] - columns[column], rows[row + 1] - rows[row]});
            if (column > 0 && isOpaque != runIsOpaque)
                runs.push_back(columns[column]);
            runIsOpaque = isOpaque;
        }
        runs.push_back(columns.back());
        if (row > 0 && runs != previousRuns)
            addRuns(rows[row]);
        std::swap(runs, previousRuns);
    }
    addRuns(rows.back());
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
