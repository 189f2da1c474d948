#pragma once

#include "Game/services/RewardedAd.h"

#include <optional>

// The first network: rewarded videos, which silence the game while they play, and the bottom banner.
class PluginAdMob final : public RewardedAd {
public:
    static constexpr std::string_view rewarded = "rewarded";
    static constexpr std::string_view banner = "banner";
    static constexpr std::string_view gameOver = "gameover";

    static PluginAdMob* Instance();

    PluginAdMob();

    void load(std::string_view placement) override;
    void show(std::string_view placement) override;
    void hide(std::string_view placement) override;
    bool isAvailable(std::string_view placement) const override;
    // Also while the Facebook network is loading.
    void drawLoading(rt::Vec2 point);

    void adViewDidReceiveAd(std::string_view placement);
    void adViewDidFailToReceiveAdWithError(std::string_view placement, std::string_view message);
    void adViewWillPresentScreen(std::string_view placement);
    void adViewDidDismissScreen(std::string_view placement);
    void adViewWillDismissScreen(std::string_view placement);
    void adViewWillLeaveApplication(std::string_view placement);
    void reward(std::string_view placement, std::string_view currency, double amount);

private:
    void restoreSound();

    int m_reloads = 0;
    std::optional<bool> m_savedEffectSwitch; // while an ad has silenced the game
};
