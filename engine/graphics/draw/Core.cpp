/*
 * Sets up the shared graphics object, derives the screen measures and passes sprites, labels and
 * shapes to the layer in drawing order. Instance with sizes does the setup once, and setupArrays
 * must then supply the layer before sprites or labels are submitted. m_drawOrder rises with each
 * item, and removeUnusedSprite closes the round by keeping the counts as the last ones and
 * starting again from zero.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/WordTables.h"
#include "runtime/ContentMisses.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/scene/Font.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"
#include "runtime/storage/Assets.h"

#include <utility>

namespace {

constexpr float designAspect = static_cast<float>(rt::designWidth) / rt::designHeight;
constexpr float wideAspect = 0.55f;
constexpr float narrowAspect = 0.5f;
constexpr float panelHeight = 409.6f;
constexpr float panelAdjustment = 50;
constexpr int anchorSpreadWidth = 1024;
constexpr float cullWidths = 1.5f;
constexpr float pressDepth = 2;

constexpr std::string_view blankImage = "back.png";

std::shared_ptr<rt::Texture> loadBlankTexture() {
    if (const auto file = rt::assets().read(blankImage))
        return rt::Texture::create(*file);
    rt::contentMiss("image {}", blankImage);
    return nullptr;
}

// `place` is one axis of an alignment.
// Align keeps the place along x in its low four bits and the place along y in the next four.
constexpr int alignPlaceBits = 4;
constexpr int alignPlaceMask = 0xF;

// For a size of 80 the places give 0, 40 and 80. Any other place counts as Start.
float alignmentOffset(float size, int place) {
    enum { Start, Middle, End };
    if (place == End)
        return size;
    return place == Middle ? size / 2 : 0;
}

} // namespace

VXGraphics* VXGraphics::Instance() {
    static rt::Immortal<VXGraphics> graphics;
    return graphics.get();
}

VXGraphics* VXGraphics::Instance(int width, int height, float, float designWidth) {
    VXGraphics* graphics = Instance();
    // The typeface doubles as the sign that setup has run, so later calls ignore the sizes they
    // are given.
    if (!graphics->m_typeface)
        graphics->setUp(width, height, designWidth);
    return graphics;
}

VXGraphics::VXGraphics() : m_words(std::make_unique<WordTables>()) {}

VXGraphics::VXGraphics(int width, int height, float designWidth) : VXGraphics() {
    setUp(width, height, designWidth);
}

VXGraphics::~VXGraphics() = default;

void VXGraphics::setUp(int width, int height, float designWidth) {
    m_typeface = std::make_unique<rt::Font>(rt::assets());
    restoreLanguage();
    measureScreen(width, height, designWidth);
    m_blankTexture = loadBlankTexture();
    m_words->loadUnitWords();
    WordSource::install(m_words.get());
}

void VXGraphics::measureScreen(int width, int height, float designWidth) {
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    // Halved as integers, so the centre lies on a whole pixel.
    m_centerX = static_cast<float>(width / 2);
    m_centerY = static_cast<float>(height / 2);
    m_cullLimit = cullWidths * m_width;

    const float aspect = m_width / m_height;
    // A screen wider than the design is scaled by its height, others by their width, so that the
    // tighter side decides.
    m_scale = aspect > designAspect ? m_height / rt::designHeight : m_width / designWidth;
    m_pressOffset = pressDepth * m_scale;

    m_isWide = aspect > wideAspect;
    // At scale 1 the panel is 359.6 high above an aspect of 0.55, 459.6 below 0.5 and 409.6
    // between them.
    m_bottomPanelHeight = panelHeight * m_scale;
    if (m_isWide)
        m_bottomPanelHeight -= panelAdjustment * m_scale;
    else if (aspect < narrowAspect)
        m_bottomPanelHeight += panelAdjustment * m_scale;
    m_bottomPanelHalfHeight = m_bottomPanelHeight / 2;

    // Negative on most large screens, which swaps the left and right anchors.
    const float spare = width > anchorSpreadWidth ? m_width - anchorSpreadWidth * m_scale : 0;
    constexpr float innerAnchorDivisor = 8;
    constexpr float outerAnchorDivisor = 4;
    const float inner = spare / innerAnchorDivisor;
    const float outer = spare / outerAnchorDivisor;
    // The order fixes what each anchor index means: centre, inner pair, outer pair. A width of
    // 1200 at scale 1 leaves 176 spare, so the shifts are 0, -22, 22, -44 and 44.
    const std::array shifts{0.0f, -inner, inner, -outer, outer};
    for (std::size_t i = 0; i < shifts.size(); ++i)
        m_anchorX[i] = {m_centerX + shifts[i], m_centerY};
}

void VXGraphics::setupArrays(rt::Scene& layer) {
    m_layer = &layer;
    loadShaders();
    m_spriteCount = m_labelCount = m_shapeCount = 0;
    m_lastSpriteCount = m_lastLabelCount = m_lastShapeCount = 0;
    m_drawOrder = 0;
    // Needs the size from measureScreen. It also marks the clip as pending, so the first sprite or
    // label sends the full screen to the new layer.
    reSetClip();
}

void VXGraphics::removeUnusedSprite() {
    if (m_layer)
        m_emitters.drawUpdated(*m_layer);
    m_lastSpriteCount = std::exchange(m_spriteCount, 0);
    m_lastLabelCount = std::exchange(m_labelCount, 0);
    m_lastShapeCount = std::exchange(m_shapeCount, 0);
    m_drawOrder = 0;
}

float VXGraphics::GetHorAlign(float width, Align align) {
    return alignmentOffset(width, static_cast<int>(align) & alignPlaceMask);
}

float VXGraphics::GetVerAlign(float height, Align align) {
    // The shift binds tighter than the mask: an alignment of 0x21 has place 1 along x and place 2
    // along y.
    return alignmentOffset(height, static_cast<int>(align) >> alignPlaceBits & alignPlaceMask);
}

void VXGraphics::submit(const rt::Sprite& sprite) {
    // Must come before the order is raised, since the clip is sent with the number that this
    // sprite is about to take.
    applyPendingClip();
    m_layer->add(sprite, m_drawOrder++);
    ++m_spriteCount;
}

void VXGraphics::submit(const rt::Label& label) {
    applyPendingClip();
    m_layer->add(label, m_drawOrder++);
    ++m_labelCount;
}

void VXGraphics::submit(rt::ShapeKind kind, std::span<const rt::Vec2> points) {
    // A shape that is dropped here uses up no drawing order.
    if (!m_layer || m_shapeCount >= maxShapes)
        return;
    m_layer->addShape(kind, points, colorBytes(m_color.floats, m_alpha.value), m_drawOrder++);
    ++m_shapeCount;
}
