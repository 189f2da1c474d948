/*
 * Declares a rewarded video source whose load and hide do nothing, so a caller can drive it
 * through RewardedAd like the others and needs only isAvailable() and show().
 */
#pragma once

#include "Game/services/RewardedAd.h"

// The third network. It loads by itself, and pays however its video ends.
class PluginAdUnity final : public RewardedAd {
public:
    // The log shows these as numbers: Failed is 0, Skipped 1, Completed 2.
    enum class FinishState { Failed, Skipped, Completed };

    static constexpr std::string_view rewarded = "zombie_reward";

    static PluginAdUnity* Instance();

    PluginAdUnity();

    void load(std::string_view) override {}
    void show(std::string_view placement) override;
    void hide(std::string_view) override {}
    bool isAvailable(std::string_view placement) const override;

    void unityAdsDidClick(std::string_view placement);
    void unityAdsPlacementStateChanged(std::string_view placement, int from, int to);
    void unityAdsReady(std::string_view placement);
    void unityAdsDidError(int code, std::string_view message);
    void unityAdsDidStart(std::string_view placement);
    void unityAdsDidFinish(std::string_view placement, FinishState state);
};
