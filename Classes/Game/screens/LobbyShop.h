#pragma once

#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/LobbyStates.h"

// TODO(#7): all of it.
class LobbyShop : public LobbyScreen {
public:
    void drawMain(bool /*active*/) override {}
    void doButtonTap(ShopView /*tab*/) {}

    bool m_openOnJewelTab = false;
};
