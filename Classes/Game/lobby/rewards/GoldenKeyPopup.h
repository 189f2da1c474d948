#pragma once

#include "Game/lobby/rewards/RewardCanvas.h"

// Shows golden keys, and on the home screen lets one fly to the footer button that takes them.
class GoldenKeyPopup final : public RewardCanvas {
public:
    void open(std::string_view title) override;
    void draw();

private:
    enum class Step { Shown, Leaving, Flying, Landing, Done };

    void drawShown();
    void drawFlight();
    void drawLanding();

    rt::Vec2 m_key;
    Glow m_glow;
};
