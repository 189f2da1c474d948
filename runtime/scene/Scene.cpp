/*
 * Records a frame as a list of small items sorted by order, each holding an index into the pool of
 * its kind, so that sorting never moves the nodes themselves. Clips are items in the same list,
 * which is why visibleTexts() and drawCalls() carry the current clip along as they walk it. Shared
 * pointers to the textures and layouts are held beside the pools, because the nodes have only raw
 * ones. Starting a frame empties the lists but leaves their memory for reuse.
 */
#include "runtime/scene/Scene.h"

#include "runtime/scene/TextLayout.h"
#include "runtime/scene/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace rt {

namespace {

// Cuts toward zero, so -3.7 becomes -3, and NaN counts as 0. The limit turns infinities into
// numbers for which a float still holds edges such as x + width exactly.
float wholePixels(float value) {
    constexpr float farAway = 1 << 20;
    return std::isnan(value) ? 0 : std::trunc(std::clamp(value, -farAway, farAway));
}

// Rectangles that do not meet give a size of 0, never a negative one: 0 to 100 against 150 to 200
// would be -50 wide and becomes 0. A negative size in the input ends the same way.
Rect intersection(Rect a, Rect b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

// A layout of 200 by 40 at scale 0.5, placed at (100, 300), covers x 50 to 150 and y 280 to 300.
Rect boxOf(const Label& label) {
    const float width = label.layout->size().width * label.scale;
    const float height = label.layout->size().height * label.scale;
    return {label.position.x - width / 2, label.position.y - height, width, height};
}

// What must stay the same for nodes to share a draw call.
struct DrawState {
    const Texture* texture = nullptr;
    // Text and shapes both leave `texture` null; this flag tells them apart.
    bool glyphs = false;
    ProgramId program = ProgramId::BuiltIn;
    Blend blend = Blend::Normal;
    Rect clip;

    friend bool operator==(const DrawState&, const DrawState&) = default;
};

// A frame of a crowded battle under the lab, with room to spare.
constexpr std::size_t spritesKept = 2048;
constexpr std::size_t labelsKept = 256;

} // namespace

Scene::Scene() {
    m_items.reserve(spritesKept + labelsKept);
    m_sprites.reserve(spritesKept);
    m_labels.reserve(labelsKept);
    m_layouts.reserve(labelsKept);
}

void Scene::beginFrame() {
    // Has to come first, as it reads the items and clips emptied below.
    m_initialClip = finalClip();
    m_items.clear();
    m_sprites.clear();
    m_labels.clear();
    m_shapes.clear();
    m_points.clear();
    m_particles.clear();
    m_quads.clear();
    m_clips.clear();
    m_textures.clear();
    // Has to be emptied along with m_textures. A leftover address would make retain() believe that
    // the texture is already held, and nothing would keep it alive.
    std::ranges::fill(m_textureIndex, nullptr);
    m_layouts.clear();
}

void Scene::add(const Sprite& sprite, int order) {
    if (!sprite.texture)
        return;
    retain(*sprite.texture);
    // The pool's size before the push is the new node's index, so insert() comes first here and in
    // the other add functions.
    insert(Kind::Sprite, m_sprites.size(), order);
    m_sprites.push_back(sprite);
}

void Scene::add(const Label& label, int order) {
    if (!label.layout)
        return;
    // The layout must be owned by a shared pointer, or this throws. The same holds for textures in
    // retain().
    m_layouts.push_back(label.layout->shared_from_this());
    insert(Kind::Label, m_labels.size(), order);
    m_labels.push_back(label);
}

void Scene::addShape(ShapeKind kind, std::span<const Vec2> points, Color color, int order) {
    insert(Kind::Shape, m_shapes.size(), order);
    // The points are copied, so the caller's may go. The shape notes where they start rather than
    // a pointer, as the pool may move while it grows.
    m_shapes.push_back(
        {kind, color, static_cast<std::uint32_t>(m_points.size()), static_cast<std::uint32_t>(points.size())});
    m_points.insert(m_points.end(), points.begin(), points.end());
}

std::span<ParticleQuad> Scene::addParticles(const Texture& texture, Blend blend, std::size_t count, int order) {
    retain(texture);
    insert(Kind::Particles, m_particles.size(), order);
    m_particles.push_back(
        {&texture, blend, static_cast<std::uint32_t>(m_quads.size()), static_cast<std::uint32_t>(count)});
    m_quads.resize(m_quads.size() + count);
    return std::span(m_quads).last(count);
}

void Scene::setClip(Rect clip, int order) {
    insert(Kind::Clip, m_clips.size(), order);
    // Position and size are cut separately: x = 10.8 and width 50.9 become 10 and 50.
    const Rect whole{wholePixels(clip.x), wholePixels(clip.y), wholePixels(clip.width), wholePixels(clip.height)};
    m_clips.push_back(intersection(whole, wholeScreen));
}

void Scene::warmUp(const Texture& texture) {
    // Puts the texture in textures() without adding an item, so nothing is drawn.
    retain(texture);
}

ProgramId Scene::addProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    const auto known = std::ranges::find_if(m_programs, [&](const Program& program) {
        return program.vertexSource == vertexSource && program.fragmentSource == fragmentSource;
    });
    // Taken before the push, which may move the programs and invalidate `known`. For new sources
    // it is the size of the list, and so the next free id.
    const auto index = known - m_programs.begin();
    // An id fits in one byte, so index 255 is the last; further new sources get the built-in
    // program.
    if (index > std::numeric_limits<std::underlying_type_t<ProgramId>>::max())
        return ProgramId::BuiltIn;
    if (known == m_programs.end())
        m_programs.push_back({std::string(vertexSource), std::string(fragmentSource), {}});
    return static_cast<ProgramId>(index);
}

void Scene::setUniform(ProgramId program, std::string_view name, float value) {
    Uniform& target = uniform(program, name);
    target.value = {value, 0};
    target.components = 1;
}

void Scene::setUniform(ProgramId program, std::string_view name, Vec2 value) {
    Uniform& target = uniform(program, name);
    target.value = {value.x, value.y};
    target.components = 2;
}

std::span<const Vec2> Scene::points(const Shape& shape) const {
    // The view lasts until another shape is added or the next frame begins.
    return std::span(m_points).subspan(shape.firstPoint, shape.pointCount);
}

std::span<const ParticleQuad> Scene::quads(const Particles& particles) const {
    return std::span(m_quads).subspan(particles.firstQuad, particles.quadCount);
}

// The list is sorted, so this finds the last clip in drawing order, not the one set last: after
// clips at order 5 and then at order 2, the one at 5 wins. A frame without clips passes on the one
// it started with.
Rect Scene::finalClip() const {
    const auto last = std::ranges::find(m_items.rbegin(), m_items.rend(), Kind::Clip, &Item::kind);
    return last == m_items.rend() ? m_initialClip : m_clips[last->index];
}

std::vector<Scene::VisibleText> Scene::visibleTexts() const {
    std::vector<VisibleText> texts;
    Rect clip = m_initialClip;
    for (const Item& item : m_items) {
        if (item.kind == Kind::Clip)
            clip = m_clips[item.index];
        if (item.kind != Kind::Label)
            continue;
        const Label& label = m_labels[item.index];
        const Rect box = intersection(boxOf(label), clip);
        // Leaves out text that is fully transparent, has no glyphs or lies outside the clip. Text
        // hidden behind other nodes is still listed.
        if (label.color.a > 0 && !label.layout->glyphs().empty() && box.width > 0 && box.height > 0)
            texts.push_back({label.layout->text(), box, item.order});
    }
    return texts;
}

int Scene::drawCalls() const {
    int calls = 0;
    std::optional<DrawState> current;
    Rect clip = m_initialClip;
    const auto use = [&](const DrawState& state) {
        // `current` starts empty and so differs from the first state, which counts as 1. Sprites
        // with textures A, A, B, A make 3.
        calls += current != state;
        current = state;
    };
    for (const Item& item : m_items) {
        switch (item.kind) {
        case Kind::Sprite: {
            const Sprite& sprite = m_sprites[item.index];
            use({.texture = sprite.texture, .program = sprite.program, .blend = sprite.blend, .clip = clip});
            break;
        }
        case Kind::Label: use({.glyphs = true, .program = m_labels[item.index].program, .clip = clip}); break;
        case Kind::Shape: use({.clip = clip}); break;
        case Kind::Particles:
            use({.texture = m_particles[item.index].texture, .blend = m_particles[item.index].blend, .clip = clip});
            break;
        // A clip costs nothing by itself; it counts only if the next thing drawn has a different
        // one.
        case Kind::Clip: clip = m_clips[item.index]; break;
        }
    }
    return calls;
}

void Scene::insert(Kind kind, std::size_t index, int order) {
    const Item item{order, kind, static_cast<std::uint32_t>(index)};
    // Nodes added in rising order are simply appended. Others go behind those of equal order: a 3
    // added to 1, 3, 3, 5 lands just before the 5.
    if (m_items.empty() || m_items.back().order <= order)
        m_items.push_back(item);
    else
        m_items.insert(std::ranges::upper_bound(m_items, order, {}, &Item::order), item);
}

// On first use both sizes are 0, so the table grows before indexSlotOf() takes a remainder by its
// size.
void Scene::retain(const Texture& texture) {
    // An open table of the frame's textures, at most half full, finds one in a step or two.
    if (m_textures.size() * 2 >= m_textureIndex.size())
        growTextureIndex();
    std::size_t slot = indexSlotOf(texture);
    // Ends at the texture or at a free slot, and being at most half full the table has one.
    for (; m_textureIndex[slot]; slot = (slot + 1) % m_textureIndex.size()) {
        if (m_textureIndex[slot] == &texture)
            return;
    }
    m_textureIndex[slot] = &texture;
    m_textures.push_back(texture.shared_from_this());
}

// The slot depends on the table's size, so a stored one is worthless after growth.
std::size_t Scene::indexSlotOf(const Texture& texture) const {
    // Textures lie at least 16 bytes apart; the product spreads the rest of the address over the table.
    constexpr std::uint64_t spread = 0x9E3779B97F4A7C15;
    constexpr int alignmentBits = 4;
    constexpr int keptBits = 32;
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&texture));
    return static_cast<std::size_t>(((address >> alignmentBits) * spread) >> keptBits) % m_textureIndex.size();
}

void Scene::growTextureIndex() {
    constexpr std::size_t firstSize = 64;
    m_textureIndex.assign(std::max(firstSize, m_textureIndex.size() * 2), nullptr);
    // Refills the emptied table from m_textures, which holds no texture twice, so a free slot is
    // all it looks for. The 33rd texture takes it from 64 slots to 128.
    for (const std::shared_ptr<const Texture>& held : m_textures) {
        std::size_t slot = indexSlotOf(*held);
        while (m_textureIndex[slot])
            slot = (slot + 1) % m_textureIndex.size();
        m_textureIndex[slot] = held.get();
    }
}

// Finds the uniform by name or appends it. The id is not checked, so it must come from
// addProgram() or be the built-in one. The reference lasts only until the next new uniform, so
// callers use it at once.
Scene::Uniform& Scene::uniform(ProgramId program, std::string_view name) {
    std::vector<Uniform>& uniforms = m_programs[static_cast<std::size_t>(program)].uniforms;
    const auto known = std::ranges::find(uniforms, name, &Uniform::name);
    return known != uniforms.end() ? *known : uniforms.emplace_back(Uniform{.name = std::string(name)});
}

} // namespace rt
