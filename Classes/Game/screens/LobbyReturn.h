#pragma once

#include "Game/lobby/LobbyScreen.h"

// TODO(#7): all of it.
class LobbyReturn : public LobbyScreen {
public:
    void drawMain(bool /*active*/) override {}
    void doButtonCostume() {}
};
