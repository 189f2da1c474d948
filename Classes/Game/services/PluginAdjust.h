#pragma once

// The wrapper of the attribution service. TODO(#6): all but its creation.
class PluginAdjust {
public:
    static PluginAdjust* Instance();
};
