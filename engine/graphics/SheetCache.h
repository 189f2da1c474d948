#pragma once

#include "engine/graphics/VXGid.h"

#include <array>
#include <string_view>

// The loaded image sheets, shared by name and counted. Slots keep their addresses.
class SheetCache {
public:
    static constexpr int capacity = 120;
    static constexpr int none = -1;

    // The new sheet's slot; `none` when the name is loaded already, the cache is full or the file is missing.
    int load(std::string_view name, float scale, bool loadImages);
    // Reads a loaded sheet again; of separate images only the given one gets a texture.
    void reloadImage(std::string_view name, int image);

    int find(std::string_view name) const;
    int findEmpty() const;
    // Null for an empty slot and for `none`.
    VXGid* at(int slot) { return slot >= 0 && slot < capacity && m_slots[slot].loaded ? &m_slots[slot] : nullptr; }

    // One more holder, and one fewer. The last or a forced release frees the sheet; a locked one ignores both kinds.
    void retain(int slot);
    void release(int slot, bool force);
    // Frees the sheet whatever its lock and its holders.
    void evict(int slot);

private:
    std::array<VXGid, capacity> m_slots;
};
