/*
 * Gives the player data one shared instance, which userData() returns by reference.
 */
#pragma once

#include "Game/data/UserDataManagerBase.h"

class UserDataManager final : public UserDataManagerBase {
public:
    static UserDataManager* Instance();
};

inline UserDataManager& userData() {
    return *UserDataManager::Instance();
}
