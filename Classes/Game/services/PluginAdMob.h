#pragma once

// One network's rewarded videos. TODO(#6): all but its creation.
class PluginAdMob {
public:
    static PluginAdMob* Instance();
};
