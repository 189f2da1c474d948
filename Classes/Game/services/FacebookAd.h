#pragma once

#include "engine/platform/NativeCallbacks.h"

#include <string_view>

namespace FacebookAd {

class FacebookAdListener {
public:
    virtual ~FacebookAdListener() = default;

    // A load has failed.
    virtual void rewardedVideoAd(std::string_view error) = 0;
    virtual void rewardedVideoAdDidLoad() = 0;
    virtual void rewardedVideoAdDidClick() = 0;
    virtual void rewardedVideoAdVideoComplete() = 0;
    virtual void rewardedVideoAdDidClose() = 0;
    virtual void onLoggingImpression() = 0;
};

// The bridge to the host's side of that network, which has one ad at a time.
class PlugInAdFaceBook_Android {
public:
    static void init();
    static void load();
    static void show();
    static bool isAvailable();
    static void setFacebookAdListener(FacebookAdListener* listener);
};

} // namespace FacebookAd

// What the host calls back. Each is ignored while there is no listener.
extern "C" {
void facebookAdOnError(VX::HostEnvironment*, VX::HostObject*, const char* message);
void facebookAdOnLoaded(VX::HostEnvironment*, VX::HostObject*);
void facebookAdOnClicked(VX::HostEnvironment*, VX::HostObject*);
void facebookAdOnLoggingImpression(VX::HostEnvironment*, VX::HostObject*);
void facebookAdOnRewardedVideoCompleted(VX::HostEnvironment*, VX::HostObject*);
void facebookAdOnRewardedVideoClosed(VX::HostEnvironment*, VX::HostObject*);
}
