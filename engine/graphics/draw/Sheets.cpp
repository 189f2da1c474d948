/*
 * Loads sprite sheets into the slots of m_sheets, warms up their textures and frees them again.
 * Callers give a slot or a name, and a name is turned into its slot by find before the sheet is
 * touched. The freeing methods differ in the force flag they pass to release, or in calling evict
 * instead.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/VXAnimationInfo.h"
#include "runtime/scene/Scene.h"

int VXGraphics::loadGID(std::string_view name, float scale, bool loadImages) {
    const int slot = m_sheets.load(name, scale, loadImages);
    uploadTextures(m_sheets.at(slot));
    return slot;
}

void VXGraphics::loadGIDOneImage(std::string_view name, int index, float) {
    m_sheets.reloadImage(name, index);
    uploadTextures(m_sheets.at(m_sheets.find(name)));
}

// Decoding belongs to the load, not to the first frame that shows the sheet.
void VXGraphics::uploadTextures(const VXGid* sheet) {
    // A sheet loaded while there is no layer is kept, but its textures are not warmed up.
    if (!sheet || !m_layer)
        return;
    for (const VXImage& image : sheet->images) {
        if (image.texture)
            m_layer->warmUp(*image.texture);
    }
}

void VXGraphics::setAniGIDGroupID(VXAnimationInfo* ani, int index, std::string_view name) {
    // Both ends are checked because index addresses the fixed array sheetSlots; an index outside
    // it leaves the animation unchanged.
    if (ani && index >= 0 && index < VXAnimationInfo::maxSheets)
        ani->sheetSlots[index] = m_sheets.find(name);
}

void VXGraphics::setGidLock(std::string_view name, bool lock) {
    if (VXGid* sheet = m_sheets.at(m_sheets.find(name)))
        sheet->locked = lock;
}

void VXGraphics::freeGIDIdx(int slot, bool force) {
    m_sheets.release(slot, force);
}

void VXGraphics::freeGIDResID(std::string_view name) {
    m_sheets.release(m_sheets.find(name), true);
}

void VXGraphics::freeGIDAll() {
    for (int slot = 0; slot < SheetCache::capacity; ++slot)
        m_sheets.release(slot, false);
}

void VXGraphics::freeLockGIDAll() {
    for (int slot = 0; slot < SheetCache::capacity; ++slot)
        m_sheets.release(slot, true);
}

void VXGraphics::freeLockGIDIdx(int slot) {
    m_sheets.evict(slot);
}

void VXGraphics::freeLockGIDResID(std::string_view name) {
    m_sheets.evict(m_sheets.find(name));
}
