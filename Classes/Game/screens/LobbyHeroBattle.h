#pragma once

#include "Game/lobby/LobbyScreen.h"

// TODO(#8): all of it.
class LobbyHeroBattle : public LobbyScreen {
public:
    void drawMain(bool /*active*/) override {}
};
