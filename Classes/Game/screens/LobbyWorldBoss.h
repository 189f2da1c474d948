#pragma once

#include "Game/screens/TicketMode.h"

// The way to the world boss: the best damage so far, what a fight pays, and the ranking.
class LobbyWorldBoss : public TicketMode {
public:
    LobbyWorldBoss();

    void init() override;
    void drawMain(bool active) override;

    static void doButtonRanking();
    void doButtonBattleStart();

private:
    void drawRewards() const;
};
