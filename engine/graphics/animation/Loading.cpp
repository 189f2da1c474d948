/*
 * Gives out animations by name and keeps count of their users. A name that is already loaded is
 * only retained; otherwise a free slot is filled and the sheets are uploaded. Release, lock and
 * timeline calls pass on to the store or the timeline code, and do nothing for a null animation.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/animation/Require.h"
#include "engine/graphics/animation/Timing.h"

#include <algorithm>

VXAnimationInfo* VXGraphics::loadAniData(std::string_view name, float scale, bool loadSubs, bool recode,
                                         bool loadSheets) {
    // A cached animation stays as it was first loaded: the scale and the options of this call are
    // ignored.
    if (VXAnimationInfo* cached = findAnimation(name)) {
        increaseAniLoadCount(cached);
        return cached;
    }
    VXAnimationInfo* slot = m_animations.findEmpty(name);
    return loadAniData(slot, name, scale, loadSubs, recode, loadSheets) ? slot : nullptr;
}

bool VXGraphics::loadAniData(VXAnimationInfo* slot, std::string_view name, float scale, bool loadSubs, bool recode,
                             bool loadSheets) {
    if (!slot || !m_animations.load(*slot, name, scale, {loadSubs, recode, loadSheets}))
        return false;
    // Its sub-animations may have brought sheets too; those that are uploaded already cost nothing.
    for (int sheet = 0; sheet < SheetCache::capacity; ++sheet)
        uploadTextures(m_sheets.at(sheet));
    // Nothing moves for the rest of this frame, which hides the time the load took.
    m_deltaTime = 0;
    return true;
}

void VXGraphics::increaseAniLoadCount(VXAnimationInfo* ani) {
    if (ani && ani->loaded)
        m_animations.retain(*ani);
}

void VXGraphics::freeAniData(VXAnimationInfo* ani, bool force) {
    if (ani)
        m_animations.release(*ani, force);
}

void VXGraphics::lockAni(VXAnimationInfo* ani, bool lock) {
    if (ani)
        m_animations.lock(*ani, lock);
}

// Besides the same animation, a pair matches when one name stands in both lists of sub-animations
// and is loaded now. Subs of subs are not searched, and a null on either side gives false.
bool VXGraphics::isInAni(const VXAnimationInfo* a, const VXAnimationInfo* b) {
    if (!a || !b)
        return false;
    return a == b || std::ranges::any_of(a->subNames, [&](const std::string& name) {
               return findAnimation(name) && std::ranges::count(b->subNames, name) > 0;
           });
}

float VXGraphics::calTimeLine(VXAnimationInfo* ani, int row) {
    ANIROW* found = ani::requireRow(ani, row);
    return found ? ani::buildTimeLine(*found) : 0;
}

void VXGraphics::calTimeLineOneKeyFrame(VXAnimationInfo* ani, int row, int frame) {
    if (ANIROW* found = ani::requireRow(ani, row))
        ani::rebuildKeyFrame(*found, frame);
}
