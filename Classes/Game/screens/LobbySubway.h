#pragma once

#include "Game/lobby/LobbyScreen.h"

// TODO(#8): all of it.
class LobbySubway : public LobbyScreen {
public:
    void drawMain(bool /*active*/) override {}
    void doButtonNextStage() {}
};
