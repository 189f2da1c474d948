#pragma once

// One network's rewarded videos. TODO(#6): all but its creation.
class PluginAdUnity {
public:
    static PluginAdUnity* Instance();
};
