/*
 * Lets the lobby reach its menus through the ScreenLink interface, without including the header of
 * each screen. It has no fields, so one instance is as good as another.
 */
#pragma once

#include "Game/lobby/links/ScreenLink.h"

// The menus as the lobby sees them.
class ScreenLinks final : public ScreenLink {
public:
    // Comes first: the other calls need the screens it makes.
    void makeScreens(LobbyManager& root) override;

    void setLabOccupancyTarget(float target) override;
    void doArrageZombies() override;
    void clearMergeInfoEffects() override;
    void initFeverGauge() override;
    void doButtonOpenChest() override;
    void doShowAdMergePrison() override;

    bool hasHeroBattleOverlay() const override;

    std::optional<std::array<std::string, 2>> packageTexts(int packageId) const override;
    void setShowProduct(int packageId, int secondPackageId) override;
    void openShopOnJewelTab(bool onJewels) override;

    void showNextSubwayStage() override;
    void showReturnCostumes() override;
    void giveGoldenKeyReward(int keys) override;
};
