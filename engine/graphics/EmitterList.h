#pragma once

#include "engine/graphics/EmitterHandle.h"
#include "engine/graphics/VXParticleEmitter.h"

#include <memory>
#include <vector>

// Owns the live particle emitters.
class EmitterList {
public:
    EmitterHandle add(std::unique_ptr<VXParticleEmitter> emitter);
    // An emitter that was released, to be restarted and added again; null when there is none.
    std::unique_ptr<VXParticleEmitter> takeSpare();
    // Null once the emitter is released.
    VXParticleEmitter* find(EmitterHandle handle) const;
    void release(EmitterHandle handle);
    void releaseAll();
    // Once, at the end of a frame.
    void drawUpdated(rt::Scene& scene);

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        EmitterHandle handle;
        std::unique_ptr<VXParticleEmitter> emitter;
    };

    std::vector<Entry>::const_iterator locate(EmitterHandle handle) const;
    void keepSpare(std::unique_ptr<VXParticleEmitter> emitter);

    std::vector<Entry> m_entries; // in order of creation, and so sorted by number
    // Released emitters keep their memory for the next ones, which come in every battle.
    std::vector<std::unique_ptr<VXParticleEmitter>> m_spares;
    std::uint64_t m_lastNumber = 0;
};
