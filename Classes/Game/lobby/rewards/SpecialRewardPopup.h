#pragma once

#include "Game/lobby/rewards/RewardCanvas.h"

// Shows rewards one at a time in the middle of the screen.
class SpecialRewardPopup final : public RewardCanvas {
public:
    void open(std::string_view title) override;
    void draw();
    // Goes on to the next reward, or closes after the last, once this one has been shown long enough.
    void doButtonNextProcSpecialReward();

private:
    void show(std::size_t index);
    void drawCurrent(rt::Vec2 point);

    std::size_t m_index = 0;
    float m_pop = 1;
    Glow m_glow;
};
