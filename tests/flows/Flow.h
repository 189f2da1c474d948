/*
 * Holds a whole game session for a test and the steps that flows share: waiting for a condition,
 * passing the title, entering the lobby and confirming a popup. The waits advance the game
 * themselves, and until reports a timeout through its result, which must be checked.
 */
#pragma once

#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/lobby/PopupManager.h"
#include "tools/drive/Session.h"

#include <gmock/gmock.h>

namespace test {

// The whole game, for flows that a play script cannot reach. It begins on the logo's first frame.
class Flow : public testing::Test {
protected:
    static constexpr double patience = 60;

    static PopupManager& popup() { return *PopupManager::Instance(); }
    static bool isInLobby() { return lobbyRoot().m_state == LobbyState::Main; }
    static bool isWaitingForTouch() {
        const LobbyTitle* title = lobbyRoot().m_lobbyTitle.get();
        // The state is tested first, so the title is read only while it is the current screen.
        return lobbyRoot().m_state == LobbyState::Title && title->m_state == TitleState::Title &&
               title->m_step == TitleStep::TouchToStart;
    }

    [[nodiscard]] bool until(const std::function<bool()>& isDone) { return game.waitUntil(isDone, patience); }
    [[nodiscard]] bool untilPopup() {
        return until([] { return popup().m_visible; });
    }
    void touchTitle() {
        ASSERT_TRUE(until(isWaitingForTouch));
        game.step();
        game.tap(rt::Vec2{360, 900});
    }
    // Into the lobby, without the first tutorial.
    void start() {
        touchTitle();
        ASSERT_TRUE(until([] { return lobbyRoot().m_state == LobbyState::Loading; }));
        // Set during loading, before the lobby opens, so that the tutorial and the entry offers do
        // not stand in a test's way. A game that has returned to its title can go through start
        // again.
        userData().m_firstStart = false;
        userData().m_offerOnEntry = false;
        userData().set(UserStat::BookingRewardGiven, 1);
        ASSERT_TRUE(until(isInLobby));
        game.wait(2);
    }
    void confirmPopup() {
        game.wait(0.5);
        ASSERT_TRUE(game.tap("OK"));
        game.wait(0.5);
    }

    drive::Session game;
};

} // namespace test
