/*
 * Steps a session through a table of lobby screens and popups, each entry pairing a name with a
 * function that opens it. The lobby is brought back to the lab before each entry, so an entry does
 * not depend on what the one before it left open. The caller's function gets the entry's name once
 * the opened screen has had its wait.
 */
#include "tools/drive/Tour.h"

#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/main/Footer.h"
#include "tools/drive/Session.h"

#include <array>

namespace drive {

namespace {

// Spent twice per stop, on the lab and on the opened screen: 19 stops wait 57 seconds, and the two
// returns and the sign-in outside the loop add 4.5.
constexpr double settleSeconds = 1.5;

struct Stop {
    std::string_view name;
    // A plain function pointer, so an opener must be a lambda without captures; that also lets the
    // table be constexpr.
    void (*open)();
};

constexpr auto menu = [](LobbyMenu entry) { lobbyMain().doButtonFooterMenu(entry); };
constexpr auto subMenu = [](FooterSubMenu entry) { lobbyMain().doButtonFooterSubMenu(entry); };
constexpr auto header = [](HeaderButton button) { lobbyMain().doButtonHeaderMenu(button); };

constexpr std::array stops{
    Stop{"lab", [] { menu(LobbyMenu::ZombieLab); }},
    Stop{"party", [] { menu(LobbyMenu::Party); }},
    Stop{"research", [] { menu(LobbyMenu::Research); }},
    Stop{"deploy", [] { menu(LobbyMenu::Deploy); }},
    Stop{"shop", [] { menu(LobbyMenu::Shop); }},
    Stop{"world-map", [] { menu(LobbyMenu::WorldMap); }},
    Stop{"recruit", [] { subMenu(FooterSubMenu::Recruit); }},
    Stop{"subway", [] { subMenu(FooterSubMenu::Subway); }},
    Stop{"world-boss", [] { subMenu(FooterSubMenu::WorldBoss); }},
    Stop{"duel", [] { subMenu(FooterSubMenu::HeroBattle); }},
    Stop{"main-quests", [] { subMenu(FooterSubMenu::MainQuests); }},
    Stop{"seven-days", [] { subMenu(FooterSubMenu::SevenDays); }},
    Stop{"daily-quests", [] { subMenu(FooterSubMenu::DailyQuests); }},
    Stop{"guide", [] { subMenu(FooterSubMenu::GuideQuest); }},
    Stop{"help", [] { header(HeaderButton::Help); }},
    Stop{"options", [] { header(HeaderButton::Options); }},
    Stop{"rankings", [] { header(HeaderButton::Rankings); }},
    Stop{"battle-speed", [] { lobbyMain().doShowAdMBattleSpeed(); }},
    Stop{"stage-jump", [] { lobbyMain().doShowAdMBattleJump(); }},
};

bool isAsking() {
    return PopupManager::Instance()->m_visible;
}

// The duels and the rankings ask for an account first.
void signIn(Session& session) {
    LobbyManager::loginStart();
    session.wait(settleSeconds);
}

// A question and a lobby popup are checked separately, since both may be open. With neither open,
// just the menu call and the wait remain.
void backToLab(Session& session) {
    if (isAsking())
        PopupManager::Instance()->doButton0();
    if (lobbyMain().popup() != LobbyPopup::None)
        lobbyMain().doButtonHidePopup();
    menu(LobbyMenu::ZombieLab);
    session.wait(settleSeconds);
}

} // namespace

void tour(Session& session, const std::function<void(std::string_view name)>& atEachStop) {
    backToLab(session);
    // Done once, ahead of the loop, whose first return to the lab then closes a question or popup
    // still open after it.
    signIn(session);
    for (const Stop& stop : stops) {
        backToLab(session);
        stop.open();
        session.wait(settleSeconds);
        atEachStop(stop.name);
    }
    backToLab(session);
}

} // namespace drive
