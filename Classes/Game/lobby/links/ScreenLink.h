#pragma once

#include <array>
#include <optional>
#include <string>

class LobbyManager;

// What the lobby asks of its menus, whose classes stand above it in screens/: to make them, and the few calls of
// one menu's own that the main lobby's frame, footer and popups make. A menu's state, drawing and touches go through
// the LobbyScreen in its slot (ScreenSlot). ScreenLinks in screens/ answers, put in by liveGameParts(); until then a
// silent one makes no menus.
class ScreenLink {
public:
    virtual ~ScreenLink() = default;

    // Into the root's slots, after LobbyMain, in the order in which the root lists them.
    virtual void makeScreens(LobbyManager& /*root*/) {}

    // The zombie lab.
    // How far the lab's occupancy row is pushed down, for the footer over it.
    virtual void setLabOccupancyTarget(float /*target*/) {}
    virtual void doArrageZombies() {}
    virtual void clearMergeInfoEffects() {}
    virtual void initFeverGauge() {}
    virtual void doButtonOpenChest() {}
    virtual void doShowAdMergePrison() {}

    // Whether the hero battle shows a view of its own over its main one.
    virtual bool hasHeroBattleOverlay() const { return false; }

    // The shop: the two lines that name a package, the packages to point out, and the tab to open on.
    virtual std::optional<std::array<std::string, 2>> packageTexts(int /*packageId*/) const { return {}; }
    virtual void setShowProduct(int /*packageId*/, int /*secondPackageId*/) {}
    virtual void openShopOnJewelTab(bool /*onJewels*/) {}

    // The subway moves on to its next level; the return screen pages to its costumes.
    virtual void showNextSubwayStage() {}
    virtual void showReturnCostumes() {}
    // Nothing before the world map exists.
    virtual void giveGoldenKeyReward(int /*keys*/) {}
};

// The one that is put in, or the silent one.
ScreenLink& screenLink();
// Null brings the silent one back.
void setScreenLink(ScreenLink* link);
