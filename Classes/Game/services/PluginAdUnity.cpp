/*
 * Plays rewarded videos of one network and pays when they close. The constructor's listener turns
 * network events into the unityAds handlers, most of which only log. Opening a video clears the
 * earned flag, and closing it ends in unityAdsDidFinish(), which runs the waiting action through
 * payIfEarned().
 */
#include "Game/services/PluginAdUnity.h"

#include "Game/services/PluginAdjust.h"
#include "runtime/Immortal.h"
#include "runtime/Log.h"
#include "runtime/online/LocalAdNetwork.h"

namespace {

rt::LocalAdNetwork& network() {
    return rt::adNetwork(rt::AdNetworkId::Unity);
}

} // namespace

PluginAdUnity* PluginAdUnity::Instance() {
    static rt::Immortal<PluginAdUnity> plugin;
    return plugin.get();
}

PluginAdUnity::PluginAdUnity() {
    network().setListener([this](rt::AdEvent event, std::string_view placement) {
        switch (event) {
        case rt::AdEvent::Loaded: unityAdsReady(placement); break;
        // The network gives a text but no number here, so the code is a fixed 0.
        case rt::AdEvent::FailedToLoad: unityAdsDidError(0, network().noAdError); break;
        case rt::AdEvent::Opened: unityAdsDidStart(placement); break;
        case rt::AdEvent::Rewarded: m_rewardEarned = true; break;
        case rt::AdEvent::Closing: break;
        case rt::AdEvent::Closed:
            // The flag is read before unityAdsDidFinish() changes it, so the logged state still
            // tells whether a Rewarded event came.
            unityAdsDidFinish(placement, m_rewardEarned ? FinishState::Completed : FinishState::Skipped);
            break;
        }
    });
    // Checked once, at construction, and only logged: show() asks again each time.
    if (!network().isReady(rewarded))
        rt::log::info("UnityAds is not support this platform");
}

void PluginAdUnity::show(std::string_view placement) {
    if (!isAvailable(placement)) {
        rt::log::info("unityads is not ready");
        // Leaving here also skips the attribution event, so only videos handed to the network are
        // counted.
        return;
    }
    network().showVideo(placement);
    PluginAdjust::Instance()->sendEventForRewardAD();
}

bool PluginAdUnity::isAvailable(std::string_view placement) const {
    return network().isReady(placement);
}

void PluginAdUnity::unityAdsDidClick(std::string_view placement) {
    rt::log::info("unityads click {}", placement);
}

void PluginAdUnity::unityAdsPlacementStateChanged(std::string_view placement, int from, int to) {
    rt::log::info("unityads state change {} {}->{}", placement, from, to);
}

void PluginAdUnity::unityAdsReady(std::string_view placement) {
    rt::log::info("unityads ready {}", placement);
}

void PluginAdUnity::unityAdsDidError(int code, std::string_view message) {
    rt::log::info("unityads error {} {}", code, message);
}

void PluginAdUnity::unityAdsDidStart(std::string_view placement) {
    rt::log::info("unityads start {}", placement);
    m_rewardEarned = false;
}

void PluginAdUnity::unityAdsDidFinish(std::string_view placement, FinishState state) {
    rt::log::info("unityads finish {} {}", static_cast<int>(state), placement);
    // The state is not consulted. payIfEarned() does nothing without this flag, so it is raised
    // for a skipped video too.
    m_rewardEarned = true;
    payIfEarned();
}
