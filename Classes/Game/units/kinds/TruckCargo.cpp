/*
 * Picks the zombie a truck lets out next and rewrites the unloading row to show it. chooseZombie()
 * stores id and offset in the truck, then links the zombie's animation into the truck's and points
 * the row's object at it; hideZombie() blanks that object, and restart() sets the entrance and the
 * cool-downs.
 */
#include "Game/units/kinds/TruckCargo.h"

#include "Game/data/GameTables.h"
#include "Game/units/kinds/Street.h"
#include "content/tables/zombie.h"

namespace {

// The carrier has a second way of getting off, in the row after this one.
constexpr int getOffRow = 11;
constexpr int doorCount = 4;
constexpr float doorSpacing = 30;
constexpr float firstDoorY = -60;

template <typename Edit>
void editUnloadingRow(VXAnimationInfo& ani, int objectIndex, Edit edit) {
    for (int frame = 0; frame < ani.frameCount(TruckCargo::unloadingRow); ++frame) {
        if (VXAniObjInfo* object = ani.findObject(TruckCargo::unloadingRow, frame, objectIndex))
            edit(*object);
    }
}

} // namespace

void TruckCargo::chooseZombie(VXAnimationInfo* ani, int objectIndex, float size) {
    const int variant = battlefield::roll(0, 1);
    m_genZombieId = passengers[battlefield::roll(0, passengers.size() - 1)];
    // Four doors from -60 to 30 in steps of 30, before scaling.
    m_genOffsetY = street::scaled(firstDoorY + doorSpacing * battlefield::roll(0, doorCount - 1));
    // Id and offset are already set, so a truck whose art can't show the zombie still lets it out.
    // The count check keeps the new entry inside subSlots.
    if (!ani || !ani->hasRow(unloadingRow) || ani->subCount() >= VXAnimationInfo::maxSubAnimations)
        return;

    const std::string_view name = tables().getStrData(m_genZombieId, table::zombie::text::animation);
    if (!battlefield::units().getPlayerAni(name))
        return;
    VXGraphics* g = VXGraphics::Instance();
    const int spareEntry = ani->subCount();
    ani->subSlots[spareEntry] = g->findAnimationIdx(name);
    editUnloadingRow(*ani, objectIndex, [&](VXAniObjInfo& object) {
        if (!ani->findParam(object.param))
            return;
        object.kind = AniObjKind::Linked;
        object.list = spareEntry;
        // The carrier gets row 11 or 12, the others 11.
        object.item = getOffRow + (m_genZombieId == unitId::carrier ? variant : 0);
        object.stored.scale = {size, size};
        object.stored.position.y = m_genOffsetY;
    });
    if (ani->findRow(unloadingRow)->keyFrames)
        g->calTimeLine(ani, unloadingRow);
}

void TruckCargo::hideZombie(VXAnimationInfo* ani, int objectIndex) {
    if (ani)
        editUnloadingRow(*ani, objectIndex, [](VXAniObjInfo& object) { object.kind = AniObjKind::Hidden; });
}

void TruckCargo::restart(Player& truck) {
    constexpr int timedSlots = 4;
    truck.setMotion(Motion::Gen);
    for (int slot = 0; slot < timedSlots; ++slot) {
        // Relies on four cool-down stats and four timers that follow one another in the same
        // order; 1500 ms becomes 1.5 s.
        const int milliseconds = truck.getInt(static_cast<int>(UnitStat::Cooldown) + slot);
        truck.setDelay(UnitTimer::Attack1 + slot, toSeconds(milliseconds));
    }
}
