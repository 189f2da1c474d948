#include "Game/services/PluginAdUnity.h"

#include "runtime/Immortal.h"

PluginAdUnity* PluginAdUnity::Instance() {
    static rt::Immortal<PluginAdUnity> plugin;
    return plugin.get();
}
