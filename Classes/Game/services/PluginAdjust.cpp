#include "Game/services/PluginAdjust.h"

#include "runtime/Immortal.h"

PluginAdjust* PluginAdjust::Instance() {
    static rt::Immortal<PluginAdjust> plugin;
    return plugin.get();
}
