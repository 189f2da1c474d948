/*
 * Drives the Facebook bridge as a rewarded ad and starts the next load as soon as one closes.
 */
#include "Game/services/PluginAdFacebook.h"

#include "Game/services/PluginAdjust.h"
#include "runtime/Immortal.h"

using Bridge = FacebookAd::PlugInAdFaceBook_Android;

PluginAdFacebook* PluginAdFacebook::Instance() {
    static rt::Immortal<PluginAdFacebook> plugin;
    return plugin.get();
}

PluginAdFacebook::PluginAdFacebook() {
    // Set before init, so that an early event finds its listener.
    Bridge::setFacebookAdListener(this);
    Bridge::init();
}

void PluginAdFacebook::load(std::string_view) {
    beginLoading();
    Bridge::load();
}

void PluginAdFacebook::show(std::string_view) {
    // Cleared for each showing, so that a reward from an earlier ad is not paid for one closed
    // early.
    m_rewardEarned = false;
    PluginAdjust::Instance()->sendEventForRewardAD();
    Bridge::show();
}

bool PluginAdFacebook::isAvailable(std::string_view) const {
    return Bridge::isAvailable();
}

void PluginAdFacebook::rewardedVideoAdDidClose() {
    payIfEarned();
    load(rewarded);
}
