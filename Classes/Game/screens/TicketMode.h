#pragma once

#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/PlacedRow.h"

enum class BattleMode : std::int8_t;
enum class Stamp;
enum class UserStat;

// The screen of a mode that is fought with the normal deck for a ticket. The tickets are filled up every eight hours,
// and an ad gives one more each hour.
class TicketMode : public LobbyScreen {
public:
    static constexpr int fullTickets = 3;

    void paint() override { drawMain(true); }
    void setScroll(StateId state) { m_state = state; }

    void doButtonShowAd();
    void doAd() const;

protected:
    struct Rules {
        UserStat tickets{};
        Stamp windowEnd{};
        Stamp lastAd{};
        std::string_view adPlacement;
        int reminder = 0; // the notification that the tickets are back
        int reminderText = 0;
    };

    TicketMode(const Rules& rules, int row);

    PlacedRow heading() const;
    // On the upper edge of the footer.
    PlacedRow foot() const;
    void drawTickets(int frame) const;
    void drawAdButton(int frame, bool active);
    // In that one of the frame's four places.
    void drawReward(int frame, int place, int id, std::string_view amount) const;
    void drawFooter(bool active) const;

    int tickets() const;
    // The normal stage runs, and no result of its waits to pay or to fall back.
    static bool isNormalStageSettled();
    bool canStart() const;
    void spendTicket() const;
    static void startBattle(BattleMode mode);
    void scheduleReminder() const;

    VXAnimationInfo* m_menuAni = nullptr;

private:
    Rules m_rules;
    int m_row = 0;
};
