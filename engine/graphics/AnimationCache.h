#pragma once

#include "engine/graphics/VXAnimationInfo.h"

#include <array>
#include <bitset>
#include <string_view>

class ParticleCache;
class SheetCache;

struct AniLoadOptions {
    bool loadSubs = true;
    bool recode = false; // particle and linked objects become filled rectangles
    bool loadSheets = true;
};

// The loaded animations, shared by name and counted. Each load of an animation also holds one load of every sheet,
// sub-animation and particle file that it names. Slots keep their addresses.
class AnimationCache {
public:
    static constexpr int capacity = 150;

    AnimationCache(SheetCache& sheets, ParticleCache& particles) : m_sheets(sheets), m_particles(particles) {}

    // Reads a file into a slot. False, with the slot untouched, when the file is missing or has no rows.
    bool load(VXAnimationInfo& ani, std::string_view name, float scale, AniLoadOptions options);
    // A slot for that animation; null, and a content miss, when the cache is full.
    VXAnimationInfo* findEmpty(std::string_view forName);

    // Null, or `noAniIndex`, for what is not loaded.
    VXAnimationInfo* at(int slot) {
        return slot >= 0 && slot < capacity && m_slots[slot].loaded ? &m_slots[slot] : nullptr;
    }
    VXAnimationInfo* find(std::string_view name) { return at(indexOf(name)); }
    int indexOf(std::string_view name) const;

    // One more holder, and one fewer. The last or a forced release empties the slot; a locked one ignores both kinds.
    void retain(VXAnimationInfo& ani);
    void release(VXAnimationInfo& ani, bool force);
    void releaseAll();
    void lock(VXAnimationInfo& ani, bool locked);

private:
    using SlotSet = std::bitset<capacity>;

    void linkSheets(VXAnimationInfo& ani, bool loadSheets);
    void linkSubAnimations(VXAnimationInfo& ani);
    int acquireSubAnimation(const VXAnimationInfo& parent, std::string_view name);
    void linkParticles(VXAnimationInfo& ani);
    bool leadsTo(int slot, const VXAnimationInfo& target, SlotSet& visited);
    void releaseParts(const VXAnimationInfo& ani, bool force);
    // Null when the parent holds no load of it: it is the parent itself, closes a cycle or is not loaded.
    VXAnimationInfo* heldSubAnimation(const VXAnimationInfo& parent, int index);

    SheetCache& m_sheets;
    ParticleCache& m_particles;
    std::array<VXAnimationInfo, capacity> m_slots;
};
