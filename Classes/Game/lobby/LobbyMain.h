#pragma once

#include "Game/lobby/LobbyStates.h"
#include "engine/graphics/VXUICanvas.h"

// The main lobby; its state is a LobbyMenu and its step a LobbyPopup. TODO(#6): all of it.
class LobbyMain : public VXUICanvas {
public:
    void drawReduceEnergyMode() {}
    void doShowOffLine() { m_step = LobbyPopup::OfflineReward; }

    // Closes any popup and shows the shop's jewel tab.
    void goToJewelShop() {}
    void openFooterIfClosed() {}
    // The footer button that a golden key flies to.
    rt::Vec2 goldenKeyTarget() const { return {}; }

    bool m_reopenFooter = false;
    StateId m_rememberedMenu;
};
