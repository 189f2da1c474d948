/*
 * Keeps image sheets in a fixed array of slots, found by name and counted by holder. Unlike a
 * second holder's retain, load only takes in new names, so a caller looks the name up first and
 * retains the slot it finds. A slot is free again once evict has reset it.
 */
#include "engine/graphics/SheetCache.h"

#include "engine/core/VXFile.h"
#include "runtime/ContentMisses.h"

#include <algorithm>

namespace {

std::optional<rt::Bytes> readSheetFile(std::string_view name) {
    auto file = VXFile::readResource(std::string(name) + ".gid", "res/Ani/");
    if (!file)
        rt::contentMiss("sheet {}", name);
    return file;
}

} // namespace

int SheetCache::load(std::string_view name, float scale, bool loadImages) {
    // The count stays unchanged here, so this result gives the caller no hold on the sheet.
    if (find(name) != none)
        return none;
    const int slot = findEmpty();
    if (slot == none) {
        // More at once than the cache holds is a fault of the content: the sheet's images would be invisible.
        rt::contentMiss("a free slot for the sheet {}", name);
        return none;
    }
    const auto file = readSheetFile(name);
    if (!file)
        return none;

    VXGid& sheet = m_slots[slot];
    sheet.read(*file, loadImages ? VXGid::allImages : VXGid::noImages);
    sheet.name = name;
    sheet.scale = scale;
    sheet.loadCount = 1;
    sheet.loaded = true;
    return slot;
}

void SheetCache::reloadImage(std::string_view name, int image) {
    VXGid* sheet = at(find(name));
    const auto file = sheet ? readSheetFile(name) : std::nullopt;
    if (!file)
        return;
    // Set aside before the sheet is read again, so that the later images can be put back
    // afterwards.
    const std::vector<VXImage> before = std::move(sheet->images);
    sheet->read(*file, image >= 0 ? image : VXGid::noImages);
    if (sheet->isPacked() || image < 0)
        return;
    // The images after the one asked for stay as they were.
    const std::size_t common = std::min(before.size(), sheet->images.size());
    for (auto i = static_cast<std::size_t>(image) + 1; i < common; ++i)
        sheet->images[i] = before[i];
}

int SheetCache::find(std::string_view name) const {
    const auto slot =
        std::ranges::find_if(m_slots, [&](const VXGid& sheet) { return sheet.loaded && sheet.name == name; });
    return slot != m_slots.end() ? static_cast<int>(slot - m_slots.begin()) : none;
}

int SheetCache::findEmpty() const {
    const auto slot = std::ranges::find(m_slots, false, &VXGid::loaded);
    return slot != m_slots.end() ? static_cast<int>(slot - m_slots.begin()) : none;
}

void SheetCache::retain(int slot) {
    if (VXGid* sheet = at(slot))
        ++sheet->loadCount;
}

void SheetCache::release(int slot, bool force) {
    VXGid* sheet = at(slot);
    // The lock is tested first, so a release of a locked sheet doesn't even lower its count. A
    // forced release evicts whatever count is left.
    if (sheet && !sheet->locked && (--sheet->loadCount <= 0 || force))
        evict(slot);
}

void SheetCache::evict(int slot) {
    // The reset also clears loaded and locked, which makes the slot available to findEmpty.
    if (VXGid* sheet = at(slot))
        *sheet = {};
}
