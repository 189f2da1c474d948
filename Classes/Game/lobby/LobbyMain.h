#pragma once

#include "Game/lobby/LobbyStates.h"
#include "engine/graphics/VXUICanvas.h"

// The main lobby; its state is a LobbyMenu and its step a LobbyPopup. TODO(#6): all of it.
class LobbyMain : public VXUICanvas {
public:
    void drawReduceEnergyMode() {}
    void doShowOffLine() { m_step = LobbyPopup::OfflineReward; }
};
