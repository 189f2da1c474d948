#pragma once

#include <string_view>
#include <vector>

class VXParticleData;

// The loaded particle files, shared by name and counted. Slots keep their addresses.
class ParticleCache {
public:
    static constexpr int capacity = 80;
    static constexpr int none = -1;

    ParticleCache();
    ~ParticleCache();

    // The slot with this name, which gains a holder; `none` when the file is missing or the cache is full.
    int load(std::string_view name, float scale);
    int find(std::string_view name) const;
    // Null for an empty slot and for `none`.
    VXParticleData* at(int slot);

    // One more holder, and one fewer; the last release empties the slot.
    void retain(int slot);
    void release(int slot);

private:
    std::vector<VXParticleData> m_slots;
};
