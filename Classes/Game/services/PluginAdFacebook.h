/*
 * Listens to the bridge's events itself and turns them into two flags: whether a load is running
 * and whether the reward is earned.
 */
#pragma once

#include "Game/services/FacebookAd.h"
#include "Game/services/RewardedAd.h"

// The second network. It has one ad at a time, so placements are not used.
class PluginAdFacebook final : public RewardedAd, public FacebookAd::FacebookAdListener {
public:
    static constexpr std::string_view rewarded = "rewarded";

    static PluginAdFacebook* Instance();

    PluginAdFacebook();

    void load(std::string_view) override;
    void show(std::string_view) override;
    void hide(std::string_view) override {}
    bool isAvailable(std::string_view) const override;

    // A failed load ends the loading state as well; otherwise AdRouter would go on waiting for it.
    void rewardedVideoAd(std::string_view /*error*/) override { m_loading = false; }
    void rewardedVideoAdDidLoad() override { m_loading = false; }
    void rewardedVideoAdDidClick() override {}
    // Only noted here; payment waits for the close.
    void rewardedVideoAdVideoComplete() override { m_rewardEarned = true; }
    void rewardedVideoAdDidClose() override;
    void onLoggingImpression() override {}
};
