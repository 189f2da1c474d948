/*
 * Keeps the one GameManager in a function-local static behind Instance.
 */
#include "Game/battle/GameManager.h"

#include "runtime/Immortal.h"

GameManager* GameManager::Instance() {
    static rt::Immortal<GameManager> instance;
    return instance.get();
}
