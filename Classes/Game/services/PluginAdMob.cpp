#include "Game/services/PluginAdMob.h"

#include "runtime/Immortal.h"

PluginAdMob* PluginAdMob::Instance() {
    static rt::Immortal<PluginAdMob> plugin;
    return plugin.get();
}
