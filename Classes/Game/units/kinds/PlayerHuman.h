#pragma once

#include "Game/units/Player.h"
#include "Game/units/kinds/HelpBubble.h"

// A freed citizen on the way to safety. Left behind, it stops until the main hero fetches it; its death loses the
// battle.
class PlayerHuman : public Player, public HelpBubble {
public:
    PlayerHuman();

    void paint() override;
    void prePaint() override;
    void postPaint() override;
    void drawMotionWalk() override;
    void drawMotionDie() override;
    // Waits for the main hero.
    void drawMotionStun() override;
    void drawMapPos() override;

    void calFollow();
    // Counts the wait down while the main hero is near, and draws its gauge.
    void checkHero();
    void drawHelp(rt::Vec2 feet) { drawBubble(*this, feet); }

    VXTicker m_backGlowTicker;
    VXTicker m_frontGlowTicker;
    bool m_following = false;
    float m_waitTime = 0;
    float m_waitTotal = 0;

private:
    void drawGlow(int row, VXTicker& clock);
    bool isLeftBehind() const;
    void startWaiting();
};
