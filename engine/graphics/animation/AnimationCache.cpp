/*
 * Keeps animations in a set of slots and counts their uses, passing each load, retain and release
 * on to the sheets, sub-animations and particle files they name. A load reads the file first and
 * replaces the slot only when that worked, then links the parts. Sub-animations go through the
 * same load, so a tree of them fills in recursively, and links that would close a circle are
 * refused. Releasing follows the same links and gives the uses back.
 */
#include "engine/graphics/AnimationCache.h"

#include "engine/core/VXFile.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ParticleCache.h"
#include "engine/graphics/SheetCache.h"
#include "engine/graphics/animation/GapFile.h"
#include "runtime/ContentMisses.h"

#include <algorithm>
#include <utility>

namespace {

bool meansSelf(std::string_view name) {
    return name.starts_with("SELF");
}

void preloadSounds(const VXAnimationInfo& ani) {
    for (const ANIROW& row : ani.rows) {
        for (const ANIFRAME& frame : row.frames) {
            if (const int sound = frame.value(FrameValue::Sound); sound > 0)
                VXSound::Instance()->loadEffect(fmt::format("{}.mp3", sound));
        }
    }
}

// In the file a particle object counts through the animation's list; in memory it names a slot of the cache.
void resolveParticleObjects(VXAnimationInfo& ani) {
    for (ANIROW& row : ani.rows) {
        for (ANIFRAME& frame : row.frames) {
            for (VXAniObjInfo& object : frame.objects) {
                if (object.kind != AniObjKind::Particle)
                    continue;
                // With particle slots 4 and 7, a stored item 1 becomes 7. This overwrites the
                // index from the file, so it may run only once per read, and only after the slots
                // are filled.
                const bool listed = object.item >= 0 && object.item < VXAnimationInfo::maxParticleFiles;
                object.item = listed ? ani.particleSlots[object.item] : noAniIndex;
            }
        }
    }
}

} // namespace

bool AnimationCache::load(VXAnimationInfo& ani, std::string_view name, float scale, AniLoadOptions options) {
    const auto file = VXFile::readResource(fmt::format("{}.gap", name), "res/Ani/");
    VXAnimationInfo read = file ? ani::readGap(*file, scale, options.recode) : VXAnimationInfo{};
    // A missing file and one without rows fail alike, before ani is touched, so the slot keeps
    // what it held.
    if (read.rows.empty()) {
        rt::contentMiss("animation {}", name);
        return false;
    }
    read.name = name;
    read.loaded = true;
    // Lock and count belong to the slot rather than to the file, so they survive a reload; a count
    // of 0 becomes 1.
    read.locked = ani.locked;
    read.loadCount = ani.loadCount + 1;
    // The slot must carry its name and its loaded mark before the links are made: self-references
    // look the name up, and findEmpty() must not offer this slot to a sub-animation.
    ani = std::move(read);

    preloadSounds(ani);
    linkSheets(ani, options.loadSheets);
    if (options.loadSubs)
        linkSubAnimations(ani);
    linkParticles(ani);
    return true;
}

// More at once than the cache holds is a fault of the content: whatever does not fit would be invisible.
VXAnimationInfo* AnimationCache::findEmpty(std::string_view forName) {
    const auto slot = std::ranges::find(m_slots, false, &VXAnimationInfo::loaded);
    if (slot == m_slots.end()) {
        rt::contentMiss("a free animation slot for {}", forName);
        return nullptr;
    }
    return &*slot;
}

int AnimationCache::indexOf(std::string_view name) const {
    const auto slot = std::ranges::find(m_slots, name, &VXAnimationInfo::name);
    return slot == m_slots.end() ? noAniIndex : static_cast<int>(slot - m_slots.begin());
}

void AnimationCache::retain(VXAnimationInfo& ani) {
    ++ani.loadCount;
    for (const int slot : ani.sheetSlots)
        m_sheets.retain(slot);
    for (int index = 0; index < ani.subCount(); ++index) {
        if (VXAnimationInfo* sub = heldSubAnimation(ani, index))
            retain(*sub);
    }
    for (const int slot : ani.particleSlots)
        m_particles.retain(slot);
}

void AnimationCache::release(VXAnimationInfo& ani, bool force) {
    // A lock holds even against a forced release.
    if (ani.locked || !ani.loaded || indexOf(ani.name) == noAniIndex)
        return;
    // A count of 2 drops to 1 and the animation stays, giving back one use of each part. Otherwise
    // the slot is emptied before its parts are released, so a walk that returns to it finds
    // nothing loaded.
    if (--ani.loadCount > 0 && !force)
        releaseParts(ani, false);
    else
        releaseParts(std::exchange(ani, {}), force);
}

void AnimationCache::releaseAll() {
    for (VXAnimationInfo& ani : m_slots)
        release(ani, false);
}

void AnimationCache::lock(VXAnimationInfo& ani, bool locked) {
    if (!ani.loaded)
        return;
    ani.locked = locked;
    for (const std::string& name : ani.sheetNames) {
        if (VXGid* sheet = m_sheets.at(m_sheets.find(name)))
            sheet->locked = locked;
    }
    for (const std::string& name : ani.subNames) {
        // The lock was set above before going down, so this comparison ends the recursion where
        // animations name each other.
        if (VXAnimationInfo* sub = find(name); sub && sub->locked != locked)
            lock(*sub, locked);
    }
}

void AnimationCache::linkSheets(VXAnimationInfo& ani, bool loadSheets) {
    for (std::size_t index = 0; index < ani.sheetNames.size(); ++index) {
        int slot = m_sheets.find(ani.sheetNames[index]);
        if (loadSheets && slot != SheetCache::none)
            m_sheets.retain(slot);
        else if (loadSheets)
            slot = m_sheets.load(ani.sheetNames[index], ani.scale, true);
        ani.sheetSlots[index] = slot;
    }
}

void AnimationCache::linkSubAnimations(VXAnimationInfo& ani) {
    for (int index = 0; index < ani.subCount(); ++index)
        ani.subSlots[index] = acquireSubAnimation(ani, ani.subNames[index]);
}

int AnimationCache::acquireSubAnimation(const VXAnimationInfo& parent, std::string_view name) {
    // A self-reference takes no use of its own; counting it would keep the animation from reaching
    // zero.
    if (meansSelf(name) || name == parent.name)
        return indexOf(parent.name);
    VXAnimationInfo* cached = find(name);
    if (!cached) {
        VXAnimationInfo* slot = findEmpty(name);
        // load() already counts the first use, so no retain() follows.
        return slot && load(*slot, name, parent.scale, {}) ? indexOf(name) : noAniIndex;
    }
    // If A lists B and B lists A, then A is already cached while B loads and leads back to B, so
    // B's link to A stays empty. With it, retain() would go round for ever.
    if (SlotSet visited; leadsTo(indexOf(name), parent, visited))
        return noAniIndex;
    retain(*cached);
    return indexOf(name);
}

void AnimationCache::linkParticles(VXAnimationInfo& ani) {
    for (std::size_t index = 0; index < ani.particleNames.size(); ++index)
        ani.particleSlots[index] = m_particles.load(ani.particleNames[index], ani.scale);
    resolveParticleObjects(ani);
}

bool AnimationCache::leadsTo(int slot, const VXAnimationInfo& target, SlotSet& visited) {
    const VXAnimationInfo* ani = at(slot);
    if (!ani || visited[slot])
        return false;
    visited[slot] = true;
    return ani == &target || std::ranges::any_of(ani->subNames, [&](const std::string& name) {
               return leadsTo(indexOf(name), target, visited);
           });
}

void AnimationCache::releaseParts(const VXAnimationInfo& ani, bool force) {
    for (const int slot : ani.sheetSlots)
        m_sheets.release(slot, force);
    for (int index = 0; index < ani.subCount(); ++index) {
        if (VXAnimationInfo* sub = heldSubAnimation(ani, index))
            release(*sub, force);
    }
    for (const int slot : ani.particleSlots)
        m_particles.release(slot);
}

// By name, because the game points slots elsewhere and a forced release hands them to other animations.
VXAnimationInfo* AnimationCache::heldSubAnimation(const VXAnimationInfo& parent, int index) {
    const std::string& name = parent.subNames[index];
    // An empty slot means that the link was never made, so there is no use to give back.
    if (parent.subSlots[index] == noAniIndex || meansSelf(name) || name == parent.name)
        return nullptr;
    return find(name);
}
