#pragma once

// Tells the attribution service about rewarded ads.
class PluginAdjust {
public:
    static PluginAdjust* Instance();

    PluginAdjust();

    void sendEventForRewardAD() const;

private:
    bool m_enabled = true;
};
