#pragma once

#include "Game/data/RewardInfo.h"
#include "engine/graphics/VXUICanvas.h"

#include <deque>
#include <string>

// A popup that presents rewards. They were granted when they were added, so it may be reset at any time.
// It registers no buttons: the lobby stays usable under it.
class RewardCanvas : public VXUICanvas {
public:
    void reset();
    REWARD_INFO* add(int id, const VXInteger& amount);
    virtual void open(std::string_view title) = 0;

    // From the first reward added until the popup has closed.
    bool isPending() const { return m_pending; }
    const std::deque<REWARD_INFO>& list() const { return m_rewards; }

protected:
    // The animations around one reward's icon.
    struct Glow {
        VXTicker behind;
        VXTicker front;
        VXTicker burst;
    };

    void drawReward(REWARD_INFO& reward, rt::Vec2 point, Glow& glow, float size, float nameFontSize);
    void drawBurst(rt::Vec2 point, Glow& glow, float size);
    // Time stands still while the battle's loading screen covers the popup.
    static bool timeRuns();
    void advanceTimer();
    void close(bool animate);

    std::deque<REWARD_INFO> m_rewards;
    std::string m_title;

private:
    bool m_pending = false;
};
