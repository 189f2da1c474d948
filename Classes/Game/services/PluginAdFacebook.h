#pragma once

// One network's rewarded videos. TODO(#6): all but its creation.
class PluginAdFacebook {
public:
    static PluginAdFacebook* Instance();
};
