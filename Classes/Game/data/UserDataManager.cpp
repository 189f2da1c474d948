/*
 * Holds the one player-data object, set up on the first call.
 */
#include "Game/data/UserDataManager.h"

#include "runtime/Immortal.h"

UserDataManager* UserDataManager::Instance() {
    static rt::Immortal<UserDataManager> user;
    return user.get();
}
