/*
 * Hands out slot numbers for particle files, so that holders of the same name share one
 * VXParticleData. A load first looks for the name and counts one more holder, and reads the file
 * into the first empty slot only when the name is new. Each load or retain needs its own release.
 */
#include "engine/graphics/ParticleCache.h"

#include "engine/graphics/VXParticleData.h"
#include "runtime/ContentMisses.h"

#include <algorithm>

// Sized once and not resized afterwards, which keeps pointers from at() valid.
ParticleCache::ParticleCache() : m_slots(capacity) {}

ParticleCache::~ParticleCache() = default;

int ParticleCache::load(std::string_view name, float scale) {
    // A name already loaded keeps its first scale; the one passed here is ignored.
    if (const int slot = find(name); slot != none) {
        retain(slot);
        return slot;
    }
    const auto empty = std::ranges::find(m_slots, false, &VXParticleData::loaded);
    if (empty == m_slots.end()) {
        rt::contentMiss("a free slot for the particle file {}", name);
        return none;
    }
    return empty->load(name, scale) ? static_cast<int>(empty - m_slots.begin()) : none;
}

int ParticleCache::find(std::string_view name) const {
    const auto slot =
        std::ranges::find_if(m_slots, [&](const VXParticleData& data) { return data.loaded && data.name == name; });
    return slot != m_slots.end() ? static_cast<int>(slot - m_slots.begin()) : none;
}

VXParticleData* ParticleCache::at(int slot) {
    return slot >= 0 && slot < capacity && m_slots[slot].loaded ? &m_slots[slot] : nullptr;
}

void ParticleCache::retain(int slot) {
    if (VXParticleData* data = at(slot))
        ++data->loadCount;
}

void ParticleCache::release(int slot) {
    if (VXParticleData* data = at(slot))
        data->release();
}
