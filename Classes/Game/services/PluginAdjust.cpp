/*
 * Starts the attribution service when the single instance is first made, and from then on reports
 * rewarded ads to it, with the tokens taken from the settings or else from the defaults given
 * here.
 */
#include "Game/services/PluginAdjust.h"

#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"
#include "runtime/storage/Settings.h"

PluginAdjust* PluginAdjust::Instance() {
    static rt::Immortal<PluginAdjust> plugin;
    return plugin.get();
}

PluginAdjust::PluginAdjust() {
    rt::device().startService("attribution", rt::settings().getString("ATTRIBUTION_APP_TOKEN", "kq2wnd7tzb4p"),
                              {{"environment", "production"}});
}

void PluginAdjust::sendEventForRewardAD() const {
    if (m_enabled)
        rt::device().trackAttributionToken(rt::settings().getString("ATTRIBUTION_REWARD_TOKEN", "m4tbxr"));
}
