/*
 * Sets up the engine's graphics on a compiled pack with offscreen rendering, silent audio and
 * storage in memory. The constructor puts its own services in place of the global ones, and the
 * destructor puts the previous ones back. A picture takes a fixed order of calls: beginFrame,
 * drawing through graphics(), endFrame, then drawnBounds or photograph, which both read the scene
 * as that frame left it.
 */
#include "tools/pack/preview/Stage.h"

#include "engine/graphics/VXGraphics.h"
#include "tools/pack/core/Error.h"

#include <cmath>
#include <numbers>

namespace pack {
namespace {

Language languageOf(std::string_view code) {
    for (int number = 0; number < languageCount; ++number)
        if (languageCode(static_cast<Language>(number)) == code)
            return static_cast<Language>(number);
    throw Error(fmt::format("unknown language '{}'", code));
}

// The scene counts y upwards from the bottom, pictures downwards from the top.
rt::Vec2 onScreen(rt::Vec2 scenePoint) {
    return {scenePoint.x, rt::designHeight - scenePoint.y};
}

void addSprite(Bounds& bounds, const rt::Sprite& sprite) {
    // A sprite's rotation is in degrees and clockwise, while the formula below turns
    // counterclockwise with y upwards, hence the minus sign.
    const float turn = -sprite.rotation * std::numbers::pi_v<float> / 180, cos = std::cos(turn), sin = std::sin(turn);
    for (const rt::Vec2 corner : {rt::Vec2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        // The anchor is a fraction of the sprite's size. An anchor of 0.5, a width of 40 and a
        // scale of 2 put the corners at -40 and 40.
        const float x = (corner.x - sprite.anchor.x) * sprite.source.width * sprite.scale.x;
        const float y = (corner.y - sprite.anchor.y) * sprite.source.height * sprite.scale.y;
        bounds.add(onScreen(sprite.position + rt::Vec2{x * cos - y * sin, x * sin + y * cos}));
    }
}

void addAround(Bounds& bounds, rt::Vec2 centre, rt::Size size) {
    const rt::Vec2 half{size.width / 2, size.height / 2};
    bounds.add({centre - half, centre + half});
}

} // namespace

// Each coordinate is compared by itself, so the two corners of a box can be added in either order.
void Bounds::add(rt::Vec2 point) {
    least = {std::min(least.x, point.x), std::min(least.y, point.y)};
    most = {std::max(most.x, point.x), std::max(most.y, point.y)};
}

void Bounds::add(const Bounds& other) {
    add(other.least);
    add(other.most);
}

Stage::Stage(const std::filesystem::path& pack, std::string_view language) : m_assets(pack) {
    // An unknown language throws here, before the global services are touched. The destructor
    // doesn't run for a constructor that throws, so nothing would put them back.
    const Language chosen = languageOf(language);
    rt::services() = {.assets = &m_assets,
                      .storage = &m_storage,
                      .settings = &m_settings,
                      .device = &m_device,
                      .audio = &m_audio,
                      .scene = &m_scene};
    m_graphics = VXGraphics::Instance(rt::designWidth, rt::designHeight, 0, rt::designWidth);
    m_graphics->setupArrays(m_scene);
    m_graphics->setLanguage(chosen);
    m_graphics->loadStrData();
}

Stage::~Stage() {
    rt::services() = m_previous;
}

void Stage::beginFrame(float seconds) {
    m_scene.beginFrame();
    m_graphics->m_deltaTime = m_graphics->m_frameTime = seconds;
}

void Stage::endFrame() {
    m_graphics->removeUnusedSprite();
}

Bounds Stage::drawnBounds() const {
    Bounds bounds;
    for (const rt::Sprite& sprite : m_scene.sprites())
        addSprite(bounds, sprite);
    for (int label = 0; label < std::ssize(m_scene.labels()); ++label) {
        const rt::Size size = m_graphics->getStringSize(label);
        // A label's position is the middle of its top edge, so its centre lies half its height
        // further down.
        addAround(bounds, onScreen(m_scene.labels()[label].position) + rt::Vec2{0, size.height / 2}, size);
    }
    for (const rt::Scene::Particles& particles : m_scene.particles())
        for (const rt::ParticleQuad& quad : m_scene.quads(particles))
            addAround(bounds, onScreen(quad.center), quad.size);
    for (const rt::Scene::Shape& shape : m_scene.shapes())
        for (const rt::Vec2 point : m_scene.points(shape))
            bounds.add(onScreen(point));
    return bounds;
}

rt::Image Stage::photograph(int width, int height) {
    m_renderer.draw(m_scene);
    const rt::Image screen = m_renderer.readPixels();
    // A size beyond the screen is cut to it, so the copy below never reads outside the rendered
    // pixels.
    rt::Image part(std::min(width, screen.width()), std::min(height, screen.height()));
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            part.at(x, y) = screen.at(x, y);
    return part;
}

} // namespace pack
