#pragma once

#include "runtime/Geometry.h"

class ZombieLabOneZombieInfo;

// The floating labels of the lab floor.
enum class MergeLabel { ExtraLevel, BonusArrival, AutoMerge, Twin };

// What the zombie lab's model asks of its screen. As it stands it answers for a floor that is not laid out yet.
class LabFloorLink {
public:
    virtual ~LabFloorLink() = default;

    // Where the next zombie is placed.
    virtual rt::Vec2 getPos(bool /*newRow*/) { return {rt::designWidth / 2.0f, rt::designHeight * 0.7f}; }
    // The nearest point on which a zombie may stand.
    virtual rt::Vec2 checkPos(rt::Vec2 point) const { return point; }
    virtual float floorBottom() const { return rt::designHeight; }
    virtual void doArrageZombies() {}

    // Labels and the drag hold their zombie by WeakPtr, and so end with it.
    virtual void addMergeInfoEffect(MergeLabel, ZombieLabOneZombieInfo&) {}
    virtual const ZombieLabOneZombieInfo* draggedZombie() const { return nullptr; }

    virtual void initFeverGauge() {}
    virtual void doButtonOpenChest() {}
    virtual void onChestDealt() {}
};
