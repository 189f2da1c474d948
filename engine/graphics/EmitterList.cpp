#include "engine/graphics/EmitterList.h"

#include <algorithm>

EmitterHandle EmitterList::add(std::unique_ptr<VXParticleEmitter> emitter) {
    m_entries.push_back({EmitterHandle{++m_lastNumber}, std::move(emitter)});
    return m_entries.back().handle;
}

VXParticleEmitter* EmitterList::find(EmitterHandle handle) const {
    const auto entry = locate(handle);
    return entry != m_entries.end() ? entry->emitter.get() : nullptr;
}

void EmitterList::release(EmitterHandle handle) {
    if (const auto entry = locate(handle); entry != m_entries.end())
        m_entries.erase(entry);
}

void EmitterList::drawUpdated(rt::Scene& scene) {
    for (const Entry& entry : m_entries)
        entry.emitter->drawIfUpdated(scene);
}

std::vector<EmitterList::Entry>::const_iterator EmitterList::locate(EmitterHandle handle) const {
    const auto numberOf = [](const Entry& entry) { return entry.handle.number; };
    const auto entry = std::ranges::lower_bound(m_entries, handle.number, {}, numberOf);
    return entry != m_entries.end() && entry->handle == handle ? entry : m_entries.end();
}
