/*
 * Drives rewarded videos and a banner through a mediation network. init() starts the service, and
 * setAdUpltvCallbacks() must be called as well before network events reach this class. Those
 * events go through callBack() to the static onVideoEvent() or to the loading handlers. A reward
 * only raises a flag; the close event pays it and puts the loading mark up again.
 */
#include "Game/services/PluginAdUpltv.h"

#include "Game/services/PluginAdjust.h"
#include "runtime/FrameQueue.h"
#include "runtime/Immortal.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"
#include "runtime/online/LocalAdNetwork.h"
#include "runtime/storage/Settings.h"

namespace {

using Event = PluginAdUpltv::Event;

rt::LocalAdNetwork& network() {
    return rt::adNetwork(rt::AdNetworkId::Mediation);
}

// For a callback that knows the events from `first` to `last`.
std::string_view nameOf(Event event, Event first, Event last) {
    // Indexed by the value of Event, so the order must match the enum: BannerShown is 8 and finds
    // the third "Did_Show".
    constexpr std::string_view names[] = {"Did_Show",  "Did_Click", "Did_Close", "Did_Give",  "Did_Abandon", "Did_Show",
                                          "Did_Click", "Did_Close", "Did_Show",  "Did_Click", "Did_Removed"};
    // The range keeps each callback to its own kind of event: a BannerShown given to
    // onVideoEvent() lies outside 0 to 4 and gets the fallback name.
    return event >= first && event <= last ? names[static_cast<int>(event)] : "unkown";
}

void callBack(rt::AdEvent event, std::string_view placement) {
    switch (event) {
    case rt::AdEvent::Loaded: PluginAdUpltv::Instance()->rewardedVideoAdDidLoad(); break;
    case rt::AdEvent::FailedToLoad: PluginAdUpltv::Instance()->rewardedVideoAd(network().noAdError); break;
    case rt::AdEvent::Opened: PluginAdUpltv::onVideoEvent(Event::VideoShown, placement); break;
    case rt::AdEvent::Rewarded: PluginAdUpltv::onVideoEvent(Event::RewardGiven, placement); break;
    case rt::AdEvent::Closing: break;
    case rt::AdEvent::Closed: PluginAdUpltv::onVideoEvent(Event::VideoClosed, placement); break;
    }
}

} // namespace

PluginAdUpltv* PluginAdUpltv::Instance() {
    static rt::Immortal<PluginAdUpltv> plugin;
    return plugin.get();
}

void PluginAdUpltv::init() {
    rt::device().startService("ad mediation", rt::settings().getString("MEDIATION_APP_KEY", "7f3e91c0b5d2"),
                              {{"second key", "iOS"}, {"zone", "0"}});
    // Posted to the frame queue, so readiness is read when the queue runs this, not during init().
    rt::frameQueue().post([] { rt::log::info("====> cpp initSdkCallback({})", network().isReady({})); });
}

void PluginAdUpltv::setAdUpltvCallbacks() {
    network().setListener(callBack);
    rt::log::info("setAdUpltvCallbacks call-----");
}

void PluginAdUpltv::load(std::string_view) {
    rt::log::info("call PluginAdUpltv::load reward AD");
    // Only raises the mark and restarts its clock; no request goes to the network from here.
    beginLoading();
}

void PluginAdUpltv::show(std::string_view placement) {
    rt::log::info("call PluginAdUpltv::show reward AD");
    // Cleared before the video starts, so a flag left from an earlier one cannot pay for this one.
    m_rewardEarned = false;
    PluginAdjust::Instance()->sendEventForRewardAD();
    network().showVideo(placement);
}

void PluginAdUpltv::hide(std::string_view) {
    rt::log::info("call PluginAdUpltv::hide reward AD");
}

bool PluginAdUpltv::isAvailable(std::string_view placement) const {
    return network().isReady(placement);
}

void PluginAdUpltv::showButtomBanner() {
    network().setBannerShown(banner, true);
    // The event is made here rather than by the network, and is posted so that it does not run
    // inside the caller's call.
    rt::frameQueue().post([] { onBannerEvent(Event::BannerShown, banner); });
}

void PluginAdUpltv::hideButtomBanner() {
    network().setBannerShown(banner, false);
}

void PluginAdUpltv::showRewardVideoDebugUI() {
    rt::device().hint("show the ad mediation's debug view");
}

void PluginAdUpltv::drawLoading(rt::Vec2 point) {
    if (!m_loading)
        return;
    // Asks the network on each draw, so the mark goes even if no Loaded event comes. It is still
    // drawn on the frame that finds the ad ready, and not after.
    m_loading = !isAvailable({});
    drawLoadingMark(point);
}

void PluginAdUpltv::rewardedVideoAdDidClick() {
    rt::log::info("rewardedVideoAdDidClick");
}

void PluginAdUpltv::rewardedVideoAdDidClose() {
    // Pays first, and only if RewardGiven came before the close. A reward reported later would
    // wait for the next close, unless show() clears it.
    payIfEarned();
    beginLoading();
}

void PluginAdUpltv::onVideoEvent(Event event, std::string_view placement) {
    if (event == Event::VideoClosed)
        Instance()->rewardedVideoAdDidClose();
    else if (event == Event::RewardGiven)
        Instance()->rewardedVideoAdVideoComplete();
    rt::log::info("====> reward video showCall event: {}, at cpid: {}",
                  nameOf(event, Event::VideoShown, Event::RewardAbandoned), placement);
}

void PluginAdUpltv::onInterstitialEvent(Event event, std::string_view placement) {
    rt::log::info("====> interstitial event: {}, at cpid: {}",
                  nameOf(event, Event::InterstitialShown, Event::InterstitialClosed), placement);
}

void PluginAdUpltv::onBannerEvent(Event event, std::string_view placement) {
    rt::log::info("====> banner event: {}, at cpid: {}", nameOf(event, Event::BannerShown, Event::BannerRemoved),
                  placement);
}
