/*
 * Keeps the one InGameUI in a function-local static behind Instance.
 */
#include "Game/battle/InGameUI.h"

#include "runtime/Immortal.h"

InGameUI* InGameUI::Instance() {
    static rt::Immortal<InGameUI> instance;
    return instance.get();
}
