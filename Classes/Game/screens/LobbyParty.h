#pragma once

#include "Game/lobby/LobbyScreen.h"

// The party screen; its state is a PartyView. TODO(#6): all of it.
class LobbyParty : public LobbyScreen {
public:
    void drawMain(bool /*active*/) override {}
};
