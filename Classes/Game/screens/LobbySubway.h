#pragma once

#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/screens/TicketMode.h"

// The subway's levels as the cars of a train. The highest one reached is fought, and those before it are swept.
class LobbySubway : public TicketMode {
public:
    LobbySubway();

    void init() override;
    void drawMain(bool active) override;
    void drawSubWay(int level, rt::Vec2 point) const;
    static void drawDeckChange(bool active);

    void doButtonPrevStrage();
    void doButtonNextStage();
    void doButtonBattleStart();
    static void doButtonChageDeck();

    int m_selected = 0;

private:
    struct Slide {
        int direction = 0; // +1 to the next level, -1 to the previous one
        float progress = 0;
        float shown = 0; // the progress of the frame before
    };

    const INFINITY_LEVELDATA* selectedLevel() const;
    void advanceSlide();
    void drawTrain(bool active);
    void drawRewards(const INFINITY_LEVELDATA& level) const;
    void drawPenalties(const INFINITY_LEVELDATA& level);
    static void sweep(const INFINITY_LEVELDATA& level);

    Slide m_slide;
    std::array<float, INFINITY_LEVELDATA::penaltyCount> m_penaltyScroll{};
};
