/*
 * Creates the shared lobby root on the first call of Instance() and starts it in the title state.
 */
#include "Game/lobby/LobbyManager.h"

#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyParty.h"
#include "Game/screens/LobbyZombieLab.h"
#include "runtime/Immortal.h"

LobbyManager* LobbyManager::Instance() {
    static rt::Immortal<LobbyManager> instance;
    return instance.get();
}

LobbyManager::LobbyManager() {
    m_state = LobbyState::Title;
}

LobbyManager::~LobbyManager() = default;
