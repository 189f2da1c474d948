#include "Game/services/PluginAdFacebook.h"

#include "runtime/Immortal.h"

PluginAdFacebook* PluginAdFacebook::Instance() {
    static rt::Immortal<PluginAdFacebook> plugin;
    return plugin.get();
}
