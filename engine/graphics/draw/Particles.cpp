/*
 * Starts, steps and retires particle emitters that callers hold only by handle. Adding one
 * restarts a spare emitter or builds a new one, and each later call looks the handle up again and
 * ignores one that finds nothing. renderParticle draws nothing itself: it answers whether the
 * emitter is still in use, and that question is also what hands a finished emitter back. Nothing
 * is started or stepped while drawing is disabled.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/VXParticleData.h"

int VXGraphics::loadParticleData(std::string_view name, float scale) {
    return m_particles.load(name, scale);
}

void VXGraphics::loadParticleData(VXParticleData* data, std::string_view name, float scale) {
    if (data)
        data->load(name, scale);
}

void VXGraphics::freeParticleData(VXParticleData* data) {
    if (data)
        data->release();
}

EmitterHandle VXGraphics::addParticleEmitter(const VXParticleData* data, float x, float y, float scale, bool mirror) {
    if (!m_drawEnabled || !data || !data->canEmit())
        return {};
    std::unique_ptr<VXParticleEmitter> emitter = m_emitters.takeSpare();
    if (emitter)
        emitter->restart(*data, scale, mirror);
    else
        emitter = std::make_unique<VXParticleEmitter>(*data, scale, mirror);
    // Set on both paths, so a reused emitter does not go on carrying its earlier name.
    emitter->name = data->name;
    emitter->setEmissionPoint({x, y});
    ++m_emittersStarted;
    return m_emitters.add(std::move(emitter));
}

bool VXGraphics::getParticleAlive(EmitterHandle emitter) const {
    const VXParticleEmitter* live = m_emitters.find(emitter);
    // An emitter that is no longer active still counts as alive while it has particles left.
    return live && (live->isActive() || live->particleCount() > 0);
}

void VXGraphics::updateParticle(EmitterHandle emitter, float time, rt::Vec2 point, rt::Vec2 offset) {
    if (VXParticleEmitter* live = m_emitters.find(emitter); live && m_drawEnabled)
        live->update(time * particleTimeFactor, point.x, point.y, offset.x, offset.y);
}

void VXGraphics::updateParticle(EmitterHandle emitter, float time) {
    if (VXParticleEmitter* live = m_emitters.find(emitter); live && m_drawEnabled)
        live->updateDelta(time * particleTimeFactor);
}

void VXGraphics::setActiveParticle(EmitterHandle emitter, bool keep) {
    if (VXParticleEmitter* live = m_emitters.find(emitter))
        live->keep = keep;
}

bool VXGraphics::renderParticle(EmitterHandle emitter) {
    const VXParticleEmitter* live = m_emitters.find(emitter);
    // With drawing disabled the answer is false but nothing is released, so false alone does not
    // mean that the handle is dead.
    if (!live || !m_drawEnabled)
        return false;
    // An emitter with keep set stays even at zero particles, so clear it through setActiveParticle
    // to let the emitter go.
    if (live->keep || live->particleCount() > 0)
        return true;
    m_emitters.release(emitter);
    return false;
}
