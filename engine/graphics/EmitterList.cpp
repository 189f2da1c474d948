/*
 * Keeps live emitters sorted by handle number and released ones in a pool. An emitter goes from
 * add to release, then through takeSpare back to the caller, who adds it again under a new number;
 * old handles therefore never reach its next use.
 */
#include "engine/graphics/EmitterList.h"

#include <algorithm>

EmitterHandle EmitterList::add(std::unique_ptr<VXParticleEmitter> emitter) {
    // Counting up first makes the first number 1, as 0 means no emitter. Appending rising numbers
    // keeps the order that locate searches by.
    m_entries.push_back({EmitterHandle{++m_lastNumber}, std::move(emitter)});
    return m_entries.back().handle;
}

VXParticleEmitter* EmitterList::find(EmitterHandle handle) const {
    const auto entry = locate(handle);
    return entry != m_entries.end() ? entry->emitter.get() : nullptr;
}

std::unique_ptr<VXParticleEmitter> EmitterList::takeSpare() {
    if (m_spares.empty())
        return nullptr;
    std::unique_ptr<VXParticleEmitter> spare = std::move(m_spares.back());
    m_spares.pop_back();
    return spare;
}

void EmitterList::release(EmitterHandle handle) {
    if (const auto entry = locate(handle); entry != m_entries.end()) {
        // locate gives a const iterator, so the entry is reached by index to move its emitter out
        // before the erase.
        keepSpare(std::move(m_entries[static_cast<std::size_t>(entry - m_entries.begin())].emitter));
        m_entries.erase(entry);
    }
}

void EmitterList::releaseAll() {
    for (Entry& entry : m_entries)
        keepSpare(std::move(entry.emitter));
    m_entries.clear();
}

void EmitterList::keepSpare(std::unique_ptr<VXParticleEmitter> emitter) {
    if (!emitter)
        return;
    // Retired on entering the pool, so every spare has been through it.
    emitter->retire();
    m_spares.push_back(std::move(emitter));
}

void EmitterList::drawUpdated(rt::Scene& scene) {
    for (const Entry& entry : m_entries)
        entry.emitter->drawIfUpdated(scene);
}

std::vector<EmitterList::Entry>::const_iterator EmitterList::locate(EmitterHandle handle) const {
    const auto numberOf = [](const Entry& entry) { return entry.handle.number; };
    // Finds the first number not below the wanted one. With 2, 5 and 9 live, 6 lands on 9, which
    // the equality test then rejects.
    const auto entry = std::ranges::lower_bound(m_entries, handle.number, {}, numberOf);
    return entry != m_entries.end() && entry->handle == handle ? entry : m_entries.end();
}
