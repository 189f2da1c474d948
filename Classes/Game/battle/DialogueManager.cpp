/*
 * Keeps the one DialogueManager in a function-local static behind Instance.
 */
#include "Game/battle/DialogueManager.h"

#include "runtime/Immortal.h"

DialogueManager* DialogueManager::Instance() {
    static rt::Immortal<DialogueManager> instance;
    return instance.get();
}
