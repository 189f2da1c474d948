#include "Game/lobby/LobbyManager.h"

// TODO(#6): these five, over PGLogin.
void LobbyManager::pollAccount() {}
void LobbyManager::loginStart() {}
void LobbyManager::loginAndCloudLoadStart() {}
void LobbyManager::cloudLoadRestart() {}
void LobbyManager::cloudLoadDataFree() {}
