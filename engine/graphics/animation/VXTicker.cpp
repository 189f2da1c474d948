/*
 * Resets, rewinds and stops a ticker together with its tree of sub-states, and looks after the
 * particle emitter handles it holds. A reset releases the emitters and restarts the loop count,
 * while a rewind only returns the playing position to the start.
 */
#include "engine/graphics/VXTicker.h"

#include "engine/graphics/VXGraphics.h"

#include <utility>

EmitterSlots::EmitterSlots(EmitterSlots&& other) noexcept : m_handles(std::exchange(other.m_handles, {})) {}

EmitterSlots& EmitterSlots::operator=(EmitterSlots&& other) noexcept {
    // Taken out before release runs, so that assigning an object to itself keeps its handles.
    const auto taken = std::exchange(other.m_handles, {});
    release();
    m_handles = taken;
    return *this;
}

void EmitterSlots::release() {
    for (EmitterHandle& handle : m_handles) {
        if (handle)
            VXGraphics::Instance()->releaseParticleEmitter(std::exchange(handle, {}));
    }
}

void VXTicker::reset(int newLoopLimit) {
    emitters.release();
    rewind();
    loopCount = 0;
    loopLimit = newLoopLimit;
    accumulator = 0;
    // Without a new overrun, a carry that has not been spent yet survives the reset.
    if (overrun > 0)
        carried = std::exchange(overrun, 0.0f);
    newFrame = true;
    for (VXTicker& sub : m_subStates)
        sub.reset(newLoopLimit);
}

void VXTicker::setSpeed(float newSpeed) {
    speed = newSpeed;
    for (VXTicker& sub : m_subStates)
        sub.setSpeed(newSpeed);
}

void VXTicker::stopParticle() {
    for (const EmitterHandle handle : emitters) {
        if (VXParticleEmitter* emitter = handle ? VXGraphics::Instance()->findParticleEmitter(handle) : nullptr)
            emitter->setAddParticle(false);
    }
    for (VXTicker& sub : m_subStates)
        sub.stopParticle();
}

VXTicker& VXTicker::subState(int slot) {
    // Slots are created on first use, along with any below them, and inherit the current speed and
    // loop limit.
    while (std::ssize(m_subStates) <= slot) {
        VXTicker& added = m_subStates.emplace_back();
        added.speed = speed;
        added.loopLimit = loopLimit;
    }
    return m_subStates[slot];
}

void VXTicker::rewindSubState(int slot) {
    // A slot that was never created has no position to rewind.
    if (slot >= std::ssize(m_subStates))
        return;
    VXTicker& sub = m_subStates[slot];
    sub.rewind();
    for (VXTicker& inner : sub.m_subStates)
        inner.rewind();
}

void VXTicker::rewind() {
    frame = 0;
    repeat = 0;
    time = 0;
    loopTime = 0;
}
