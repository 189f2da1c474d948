/*
 * Connects one ad network's events to the game's sound, loading mark and reward. The listener set
 * in the constructor passes each event on to a handler. The flow expects Opened, then Rewarded,
 * then Closing or Closed: opening clears the earned flag and silences the game, the reward sets
 * the flag, and closing pays and brings the sound back. Both closing events do that last part, so
 * it has to bear running twice.
 */
#include "Game/services/PluginAdMob.h"

#include "Game/services/PluginAdFacebook.h"
#include "Game/services/PluginAdjust.h"
#include "engine/core/VXSound.h"
#include "runtime/Immortal.h"
#include "runtime/Log.h"
#include "runtime/online/LocalAdNetwork.h"

namespace {

constexpr int maxReloads = 9;

rt::LocalAdNetwork& network() {
    return rt::adNetwork(rt::AdNetworkId::AdMob);
}

} // namespace

PluginAdMob* PluginAdMob::Instance() {
    static rt::Immortal<PluginAdMob> plugin;
    return plugin.get();
}

PluginAdMob::PluginAdMob() {
    // The listener keeps a plain pointer to this object, which must live as long as the network
    // may call it.
    network().setListener([this](rt::AdEvent event, std::string_view placement) {
        switch (event) {
        case rt::AdEvent::Loaded: adViewDidReceiveAd(placement); break;
        case rt::AdEvent::FailedToLoad: adViewDidFailToReceiveAdWithError(placement, network().noAdError); break;
        case rt::AdEvent::Opened: adViewWillPresentScreen(placement); break;
        case rt::AdEvent::Rewarded: reward(placement, "reward", 1); break;
        case rt::AdEvent::Closing: adViewWillDismissScreen(placement); break;
        case rt::AdEvent::Closed: adViewDidDismissScreen(placement); break;
        }
    });
}

void PluginAdMob::load(std::string_view placement) {
    network().load(placement);
    if (placement == rewarded)
        m_loading = true;
}

void PluginAdMob::show(std::string_view placement) {
    if (placement == banner)
        network().setBannerShown(placement, true);
    else
        network().showVideo(placement);
    // Reported when the video is asked for, not when it has been watched.
    if (placement == rewarded)
        PluginAdjust::Instance()->sendEventForRewardAD();
}

void PluginAdMob::hide(std::string_view placement) {
    if (placement == banner)
        network().setBannerShown(placement, false);
}

bool PluginAdMob::isAvailable(std::string_view placement) const {
    return network().isReady(placement);
}

void PluginAdMob::drawLoading(rt::Vec2 point) {
    if (m_loading || PluginAdFacebook::Instance()->m_loading)
        drawLoadingMark(point);
}

void PluginAdMob::adViewDidReceiveAd(std::string_view placement) {
    if (placement != rewarded)
        return;
    m_loading = false;
    m_reloads = 0;
}

void PluginAdMob::adViewDidFailToReceiveAdWithError(std::string_view placement, std::string_view /*message*/) {
    m_loading = false;
    // Failures 1 to 9 in a row each ask again, the tenth finds the count at 9 and stops. Only a
    // rewarded ad that arrives sets the count back to 0.
    if (placement == rewarded && m_reloads++ < maxReloads)
        load(rewarded);
}

void PluginAdMob::adViewWillPresentScreen(std::string_view placement) {
    rt::log::debug("adViewWillPresentScreen {}", placement);
    m_rewardEarned = false;
    VXSound* sound = VXSound::Instance();
    sound->stopMusic();
    // Saved only when nothing is saved yet. A second opening before the sound is restored would
    // otherwise save the false set below, and the effects would stay off.
    if (!m_savedEffectSwitch)
        m_savedEffectSwitch = sound->m_effectOn;
    sound->m_effectOn = false;
}

void PluginAdMob::adViewDidDismissScreen(std::string_view placement) {
    rt::log::debug("adViewDidDismissScreen {}", placement);
    payIfEarned();
    restoreSound();
}

void PluginAdMob::adViewWillDismissScreen(std::string_view placement) {
    rt::log::debug("adViewWillDismissScreen {}", placement);
    if (placement == gameOver || placement == rewarded)
        network().load(placement);
    payIfEarned();
    restoreSound();
}

void PluginAdMob::adViewWillLeaveApplication(std::string_view placement) {
    rt::log::debug("adViewWillLeaveApplication {}", placement);
    restoreSound();
}

void PluginAdMob::reward(std::string_view placement, std::string_view /*currency*/, double /*amount*/) {
    rt::log::debug("reward {}", placement);
    m_rewardEarned = true;
    // The closing handler asks the network directly and not through load(), so the loading mark
    // for the next video is raised here.
    m_loading = true;
}

void PluginAdMob::restoreSound() {
    VXSound* sound = VXSound::Instance();
    if (!sound->m_musicName.empty())
        sound->playMusic(std::string(sound->m_musicName), true);
    // Takes the saved switch and empties it. If effects were on, the first call puts back true; a
    // second call finds nothing saved and keeps the current value.
    sound->m_effectOn = std::exchange(m_savedEffectSwitch, {}).value_or(sound->m_effectOn);
}
