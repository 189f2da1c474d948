/*
 * Wraps one particle system, feeding it positions, time and the screen height. Each update notes
 * the current place in the draw order, and drawIfUpdated spends that note on a single draw. An
 * emitter made without data has no system until restart, and until then its calls leave nothing to
 * show.
 */
#include "engine/graphics/VXParticleEmitter.h"

#include "engine/graphics/VXGraphics.h"
#include "engine/graphics/VXParticleData.h"
#include "runtime/scene/ParticleSystem.h"

VXParticleEmitter::VXParticleEmitter() = default;

VXParticleEmitter::VXParticleEmitter(int) {}

VXParticleEmitter::VXParticleEmitter(const VXParticleData& data, float scale, bool mirror) {
    restart(data, scale, mirror);
}

void VXParticleEmitter::restart(const VXParticleData& data, float scale, bool mirror) {
    name.clear();
    additive = data.additive;
    keep = false;
    m_drawOrder.reset();
    if (m_system)
        m_system->restart(data.description, scale, mirror);
    else
        m_system = std::make_unique<rt::ParticleSystem>(data.description, scale, mirror);
    m_system->setTexture(data.image.texture);
    m_system->setBlend(additive ? rt::Blend::Additive : rt::Blend::Normal);
}

// The system itself is kept, so that restart can reuse it and give it a texture again.
void VXParticleEmitter::retire() {
    if (m_system)
        m_system->setTexture(nullptr);
}

VXParticleEmitter::~VXParticleEmitter() = default;

void VXParticleEmitter::update(float time, float x, float y, float dx, float dy, bool) {
    if (!m_system)
        return;
    m_system->setEmissionPoint({x, y});
    m_system->setShift({dx, dy});
    updateDelta(time);
    // Must follow updateDelta, which notes the old value: with the counter at 7 this emitter draws
    // at place 7 and the counter moves on to 8.
    ++VXGraphics::Instance()->m_drawOrder;
}

void VXParticleEmitter::updateDelta(float time) {
    if (!m_system)
        return;
    const VXGraphics* g = VXGraphics::Instance();
    m_system->setScreenHeight(g->m_height);
    m_system->update(time);
    m_drawOrder = g->m_drawOrder;
}

void VXParticleEmitter::drawIfUpdated(rt::Scene& scene) {
    // The order is set only in updateDelta, and only when there is a system, so m_system needs no
    // test of its own.
    if (m_drawOrder)
        m_system->draw(scene, *m_drawOrder);
    m_drawOrder.reset();
}

void VXParticleEmitter::setAddParticle(bool on) {
    if (m_system)
        m_system->setEmitting(on);
}

void VXParticleEmitter::setEmissionPoint(rt::Vec2 point) {
    if (m_system)
        m_system->setEmissionPoint(point);
}

void VXParticleEmitter::setSize(float factor) {
    if (m_system)
        m_system->setSizeFactor(factor);
}

void VXParticleEmitter::multiplyColors(AniTint tint, float alpha) {
    if (!m_system)
        return;
    const auto multiplied = [&](rt::ColorF color) {
        return rt::ColorF{color.r * tint.red, color.g * tint.green, color.b * tint.blue, color.a * alpha};
    };
    m_system->setStartColor(multiplied(m_system->startColor()));
    m_system->setFinishColor(multiplied(m_system->finishColor()));
}

bool VXParticleEmitter::isActive() const {
    return m_system && m_system->isActive();
}

int VXParticleEmitter::particleCount() const {
    return m_system ? m_system->particleCount() : 0;
}
