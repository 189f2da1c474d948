/*
 * Declares a rewarded video source that also has a banner and named events for logging. The static
 * event handlers need no object from the caller, since they reach the state through Instance().
 */
#pragma once

#include "Game/services/RewardedAd.h"

// A mediation service with rewarded videos and a banner. The router does not use it.
class PluginAdUpltv final : public RewardedAd {
public:
    // The values index a table of names, and each callback accepts one unbroken run of them. A new
    // event must go inside its own group, with its name at the same place in the table.
    enum class Event {
        VideoShown,
        VideoClicked,
        VideoClosed,
        RewardGiven,
        RewardAbandoned,
        InterstitialShown,
        InterstitialClicked,
        InterstitialClosed,
        BannerShown,
        BannerClicked,
        BannerRemoved,
    };

    static constexpr std::string_view banner = "ashcombvale_banner";

    static PluginAdUpltv* Instance();

    void init();
    void setAdUpltvCallbacks();

    void load(std::string_view placement) override;
    void show(std::string_view placement) override;
    void hide(std::string_view placement) override;
    bool isAvailable(std::string_view placement) const override;
    void showButtomBanner();
    void hideButtomBanner();
    void showRewardVideoDebugUI();
    void drawLoading(rt::Vec2 point);

    void rewardedVideoAd(std::string_view /*error*/) { m_loading = false; }
    void rewardedVideoAdDidLoad() { m_loading = false; }
    void rewardedVideoAdDidClick();
    // Nothing is paid yet; the action runs when the video closes.
    void rewardedVideoAdVideoComplete() { m_rewardEarned = true; }
    void rewardedVideoAdDidClose();

    static void onVideoEvent(Event event, std::string_view placement);
    static void onInterstitialEvent(Event event, std::string_view placement);
    static void onBannerEvent(Event event, std::string_view placement);
};
