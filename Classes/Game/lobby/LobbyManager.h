#pragma once

#include "Game/lobby/LobbyStates.h"
#include "engine/graphics/VXUICanvas.h"

#include <memory>

class LobbyMain;
class LobbyParty;
class LobbyZombieLab;

// The root of the lobby; its state is a LobbyState. TODO(#6): all but what the shell reads.
class LobbyManager : public VXUICanvas {
public:
    static LobbyManager* Instance();

    LobbyManager();
    ~LobbyManager() override;

    // Null until the loading state has created them.
    std::unique_ptr<LobbyMain> m_lobbyMain;
    std::unique_ptr<LobbyParty> m_lobbyParty;
    std::unique_ptr<LobbyZombieLab> m_lobbyZombieLab;
};
