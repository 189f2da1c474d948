#pragma once

#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <functional>
#include <string_view>

// One network's rewarded videos, as the router drives them.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    virtual void load(std::string_view placement) = 0;
    virtual void show(std::string_view placement) = 0;
    virtual void hide(std::string_view placement) = 0;
    virtual bool isAvailable(std::string_view placement) const = 0;

    bool m_loading = false;
    bool m_rewardEarned = false;
    // Runs at most once, when an ad that has earned its reward closes.
    std::function<void()> m_action;

protected:
    void beginLoading();
    void payIfEarned();
    void drawLoadingMark(rt::Vec2 point);

private:
    VXTicker m_loadingClock;
};
