/*
 * Carries calls to the ad network and its events back to a single listener. Events enter through
 * callBack, pass through the same C functions that the host calls, and reach whichever listener is
 * set at that moment. The listener is a plain pointer that is not owned here, so it has to stay
 * alive until it is replaced or set to null.
 */
#include "Game/services/FacebookAd.h"

#include "runtime/online/LocalAdNetwork.h"

using FacebookAd::FacebookAdListener;
using Bridge = FacebookAd::PlugInAdFaceBook_Android;

namespace {

constexpr std::string_view placement = "rewarded";

FacebookAdListener* s_listener = nullptr;

rt::LocalAdNetwork& network() {
    return rt::adNetwork(rt::AdNetworkId::Facebook);
}

// Takes a member pointer so that the null check is in one place; the call still reaches the
// listener's override.
void tell(void (FacebookAdListener::*callback)()) {
    if (s_listener)
        (s_listener->*callback)();
}

void callBack(rt::AdEvent event, std::string_view) {
    switch (event) {
    case rt::AdEvent::Loaded: facebookAdOnLoaded(nullptr, nullptr); break;
    case rt::AdEvent::FailedToLoad: facebookAdOnError(nullptr, nullptr, network().noAdError.data()); break;
    case rt::AdEvent::Opened: facebookAdOnLoggingImpression(nullptr, nullptr); break;
    case rt::AdEvent::Rewarded: facebookAdOnRewardedVideoCompleted(nullptr, nullptr); break;
    // Not passed on; the listener hears of the end at Closed.
    case rt::AdEvent::Closing: break;
    case rt::AdEvent::Closed: facebookAdOnRewardedVideoClosed(nullptr, nullptr); break;
    }
}

} // namespace

void Bridge::init() {
    network().setListener(callBack);
}

void Bridge::load() {
    network().load(placement);
}

void Bridge::show() {
    network().showVideo(placement);
}

bool Bridge::isAvailable() {
    return network().isReady(placement);
}

void Bridge::setFacebookAdListener(FacebookAdListener* listener) {
    s_listener = listener;
}

void facebookAdOnError(VX::HostEnvironment*, VX::HostObject*, const char* message) {
    // Has its own check because tell passes no arguments. A null message becomes an empty text,
    // since a string_view must not be built from a null pointer.
    if (s_listener)
        s_listener->rewardedVideoAd(message ? message : "");
}

void facebookAdOnLoaded(VX::HostEnvironment*, VX::HostObject*) {
    tell(&FacebookAdListener::rewardedVideoAdDidLoad);
}

void facebookAdOnClicked(VX::HostEnvironment*, VX::HostObject*) {
    tell(&FacebookAdListener::rewardedVideoAdDidClick);
}

void facebookAdOnLoggingImpression(VX::HostEnvironment*, VX::HostObject*) {
    tell(&FacebookAdListener::onLoggingImpression);
}

void facebookAdOnRewardedVideoCompleted(VX::HostEnvironment*, VX::HostObject*) {
    tell(&FacebookAdListener::rewardedVideoAdVideoComplete);
}

void facebookAdOnRewardedVideoClosed(VX::HostEnvironment*, VX::HostObject*) {
    tell(&FacebookAdListener::rewardedVideoAdDidClose);
}
