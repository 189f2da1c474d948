/*
 * Runs the shell on a fake game that logs the calls it receives, and checks which calls come and
 * in what order. A test prepares state in the game, the canvas or g, then steps a frame through
 * the loop or calls a canvas handler directly, and looks at the log or at the state left behind.
 * Taking the log empties it, so a reading covers only what happened since the last one. The launch
 * has to come first, because the canvas and g are fetched after it.
 */
#include "Game/lobby/LobbyStates.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/AppDelegate.h"
#include "engine/shell/GameCanvas.h"
#include "engine/shell/PartStates.h"
#include "runtime/FrameQueue.h"
#include "tests/support/FakeGame.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ShellTest : public testing::Test {
protected:
    ShellTest() {
        runtime.frameLoop.setApplication(&application);
        application.launch();
        canvas = GameCanvas::Instance();
        g = VXGraphics::Instance();
        // A loading lobby ignores the back key and covers nothing, so the tests start from Main,
        // with the launch's own entries dropped from the log.
        game.lobby().m_state = LobbyState::Main;
        game.takeLog();
    }

    std::string frame(float seconds = 1.0f / 60) {
        runtime.frameLoop.step(seconds);
        return game.takeLog();
    }

    // The order of these members matters: application is built on game, so game has to be
    // constructed before it and destroyed after it.
    test::TestRuntime runtime;
    test::FakeGame game;
    AppDelegate application{game};
    GameCanvas* canvas = nullptr;
    VXGraphics* g = nullptr;
};

TEST(ShellLaunch, SetsTheFrameRateAndReportsItself) {
    test::TestRuntime runtime;
    test::FakeGame game;
    runtime.settings.setString("LOWGRAPHIC", "anything else");
    EXPECT_EQ(GameShell::Instance(), nullptr);

    // The delegate is a temporary that is gone after this line, yet the shell stays reachable
    // through Instance.
    EXPECT_TRUE(AppDelegate(game).launch());
    EXPECT_EQ(GameShell::Instance()->gameState(), GameState::Title);
    EXPECT_EQ(runtime.frameLoop.frameInterval(), 0.033333335f);
    EXPECT_TRUE(runtime.frameLoop.keepsScreenOn());
    EXPECT_EQ(game.log, "services;");
    EXPECT_THAT(runtime.deviceLog, ElementsAre(HasSubstr("PLAYSTORE"), HasSubstr("af_app_opend"), HasSubstr("US")));
}

TEST_F(ShellTest, LongFramesAreClamped) {
    // A frame longer than 1/30 s counts as 1/30 s, so a stall does not make the game leap, while a
    // shorter one counts in full.
    frame(0.05f);
    EXPECT_EQ(g->m_deltaTime, 0.033333335f);
    EXPECT_EQ(g->m_frameTime, 0.033333335f);
    frame(0.02f);
    EXPECT_EQ(g->m_deltaTime, 0.02f);
}

TEST_F(ShellTest, PostedTasksInputAndPaintsComeInTheirOrder) {
    EXPECT_EQ(frame(), "lobby;popups;");

    canvas->setGameState(GameState::InGame);
    game.battle().m_state = BattleState::Loading;
    game.powerSaving = game.popupOpen = true;
    runtime.frameLoop.input().mouseDown({100, 200});
    rt::frameQueue().post([&] { game.log += "task;"; });
    // Tasks run before input and input before the paints, with the battle ahead of the lobby in
    // both. The mouse's y is turned over on the way: 1280 - 200 = 1080.
    EXPECT_EQ(frame(), "task;battle press0 100,1080;lobby press0 100,1080;battle;lobby;popups;loading;power save;");
    EXPECT_TRUE(g->m_buttonHold);
    EXPECT_FALSE(g->m_drawEnabled);
}

TEST_F(ShellTest, AChangeOfStateForgetsTheButtonsAndLeavingTheGameResetsTheHud) {
    game.hud().m_step = 3;
    g->drawEmptyButton({0, 0, 10, 10});
    // Buttons are forgotten on any change tested here, but the HUD is reset only on the way out of
    // InGame, so m_step is still 3 after entering.
    GameShell::Instance()->setGameState(GameState::InGame);
    EXPECT_EQ(g->m_buttons.count(), 0);
    EXPECT_EQ(game.hud().m_step, 3);
    GameShell::Instance()->setGameState(GameState::Title);
    EXPECT_EQ(game.hud().m_step, 0);
}

TEST_F(ShellTest, BattleAndLobbyEachPaintAtTheirOwnSpeed) {
    using Speeds = std::pair<float, float>;
    const auto speeds = [&] { return Speeds(g->m_speedFactor, g->m_lobbySpeedFactor); };
    canvas->setGameState(GameState::InGame);
    g->m_speedFactor = 2;
    g->m_lobbySpeedFactor = 3;
    // Each side paints with the other's speed at 1, and both speeds are back in place after the
    // frame.
    game.battle().onPaint = [&] { EXPECT_EQ(speeds(), Speeds(2, 1)); };
    game.lobby().onPaint = [&] { EXPECT_EQ(speeds(), Speeds(1, 3)); };
    frame();
    EXPECT_EQ(speeds(), Speeds(2, 3));

    // A speed changed during the battle's own paint must survive that restoring. It is written
    // both to g and to the shell's m_battleSpeedFactor.
    game.battle().onPaint = [&] { g->m_speedFactor = GameShell::Instance()->m_battleSpeedFactor = 4; };
    frame();
    EXPECT_EQ(speeds(), Speeds(4, 3));
}

TEST_F(ShellTest, ScreensThatCoverTheBattleSwitchDrawingOff) {
    const auto coveringMenus = [&] {
        std::vector<LobbyMenu> menus;
        for (StateId menu = LobbyMenu::Party; menu <= LobbyMenu::HeroBattle; ++menu) {
            game.mainLobby()->m_state = menu;
            // Drawing is switched on again for each menu, or one that switched it off would make
            // those after it seem to cover the battle too.
            g->setDraw(true);
            frame();
            if (!g->m_drawEnabled)
                menus.push_back(menu.as<LobbyMenu>());
        }
        return menus;
    };
    const auto raisePanel = [&](bool raised) {
        runtime.settings.setString("LOBBYUIH", raised ? "UP" : "DOWN");
        g->initLobbyUIH();
    };
    using enum LobbyMenu;

    raisePanel(false);
    EXPECT_THAT(coveringMenus(), ElementsAre(Shop, WorldMap, Return, Recruit));
    raisePanel(true);
    EXPECT_THAT(coveringMenus(), ElementsAre(Party, Research, Deploy, Shop, WorldMap, Return, Recruit));
    raisePanel(false);
    // With the panel down, Party and ZombieLab join the list only through the views set here.
    // While the lobby is loading, no menu covers the battle.
    game.party()->m_state = PartyView::UnitInfo;
    game.zombieLab()->m_state = ZombieLabView::Summon;
    EXPECT_THAT(coveringMenus(), ElementsAre(Party, Shop, WorldMap, ZombieLab, Return, Recruit));
    game.lobby().m_state = LobbyState::Loading;
    EXPECT_THAT(coveringMenus(), ElementsAre());
}

TEST_F(ShellTest, OnlyFiveTouchesAreTracked) {
    // Ids count from 0, so 4 is the fifth touch and 5 is dropped: it logs nothing and leaves
    // m_touch.point at the other's place. That place is (1, 1) because y is 1280 - 1279.
    const rt::Touch touches[] = {{.id = 4, .location = {1, 1279}}, {.id = 5, .location = {9, 9}}};
    canvas->onTouchesBegan(touches);
    canvas->onTouchesMoved(touches);
    canvas->onTouchesEnded(touches);
    EXPECT_EQ(game.log, "lobby press4 1,1;lobby move4 1,1;lobby release4 1,1;");
    EXPECT_EQ(g->m_touch.point, (rt::Vec2{1, 1}));
}

TEST_F(ShellTest, DistancesDecideBetweenTapScrollAndFling) {
    struct Case {
        float distance = 0;
        bool scrolls = false;
        bool flings = false;
        bool taps = false;
    };
    g->setScrollRect(0, 0, 720, 1280);
    // More than 5 units scroll, more than 10 fling, and up to 20 still count as a tap. The ranges
    // overlap, so a drag of 11 to 20 units does all three.
    for (const Case& c : {Case{5, false, false, true}, Case{6, true, false, true}, Case{10, true, false, true},
                          Case{11, true, true, true}, Case{20, true, true, true}, Case{21, true, true, false}}) {
        SCOPED_TRACE(c.distance);
        const rt::Vec2 start{300, 300};
        const rt::Touch moved{0, start + rt::Vec2{0, c.distance}, start, start};
        canvas->touchPressEvent({0, start, start, start});
        // A velocity needs time between press and move, so the clock is moved on by hand.
        runtime.clock.advance(std::chrono::milliseconds(100));
        canvas->touchMoveEvent(moved);
        EXPECT_EQ(g->m_drag.running, c.scrolls);
        EXPECT_EQ(g->m_drag.velocity.y < 0, c.flings);
        canvas->touchReleaseEvent(moved);
        EXPECT_EQ(g->m_hitPoint != missedHitPoint, c.taps);
    }
}

TEST_F(ShellTest, ACancelledTouchNeitherFiresNorGoesOnRepeating) {
    int fired = 0;
    game.lobby().onPaint = [&] {
        g->resetButton();
        g->drawEmptyButton({0, 0, 720, 1280}, [&] { ++fired; }, {.repeat = true});
    };
    runtime.frameLoop.input().mouseDown({100, 100});
    frame();
    frame();
    // Going to the background cancels the touch that was held for two frames. The 120 frames after
    // the return are two seconds, time for a repeat left running to show itself.
    runtime.frameLoop.enterBackground();
    runtime.frameLoop.enterForeground();
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_EQ(fired, 0);
}

TEST_F(ShellTest, TheBackActionServesOnePressEvenIfItResetsTheButtons) {
    std::vector<int> calls;
    // resetButton may discard the stored action while it is still running, so the shell has to
    // keep the action alive until it returns, or kept would be gone before it is read. The action
    // set at the end must not run for the same press.
    g->setBackButtonAction([&, kept = std::make_shared<int>(0)](int argument) {
        g->resetButton();
        calls.push_back(argument + *kept);
        g->setBackButtonAction([] { FAIL(); });
    });
    canvas->onKeyPressed(rt::Key::Back);
    canvas->onKeyReleased(rt::Key::Backspace);
    EXPECT_FALSE(game.confirmExit);
    canvas->onKeyReleased(rt::Key::Back);
    EXPECT_THAT(calls, ElementsAre(-1));

    // Back leads to a question that holds a callback, and the loop is asked to quit only when that
    // is called.
    ASSERT_TRUE(game.confirmExit);
    game.confirmExit();
    EXPECT_TRUE(runtime.frameLoop.quitRequested());
}

TEST_F(ShellTest, BackAsksNothingWhileTheGameIsBusy) {
    // Each blocker is switched on alone, so each must be enough by itself. The one check at the
    // end covers all the key releases.
    for (bool* blocker : {&game.accountBusy, &game.tutorialRunning, &g->m_tutorialFocus.on}) {
        *blocker = true;
        canvas->onKeyReleased(rt::Key::Back);
        *blocker = false;
    }
    canvas->onKeyReleased(rt::Key::Left);
    game.lobby().m_state = LobbyState::Loading;
    canvas->onKeyReleased(rt::Key::Back);
    EXPECT_FALSE(game.confirmExit);
}

TEST_F(ShellTest, ArrowsWalkOnlyInARunningBattle) {
    game.battle().m_state = BattleState::Playing;
    // The battle is Playing but the game state is still Title, so this press must do nothing. The
    // last one fails the other condition, InGame with the battle Won.
    canvas->onKeyPressed(rt::Key::Left);
    canvas->setGameState(GameState::InGame);
    canvas->onKeyPressed(rt::Key::Right);
    canvas->onKeyPressed(rt::Key::Left);
    game.battle().m_state = BattleState::Won;
    canvas->onKeyPressed(rt::Key::Right);
    EXPECT_EQ(game.log, "right;left;");
}

TEST_F(ShellTest, TheBackgroundPausesAndTheReturnPaysOnce) {
    const auto leaveAndReturn = [&] {
        runtime.frameLoop.enterBackground();
        EXPECT_TRUE(runtime.audio.paused);
        // Nothing is painted in the background. The step also empties the log, so what the lambda
        // returns was logged by the return alone.
        EXPECT_EQ(frame(), "");
        runtime.frameLoop.enterForeground();
        // A second return without leaving in between must not pay again.
        runtime.frameLoop.enterForeground();
        EXPECT_FALSE(runtime.audio.paused);
        return game.takeLog();
    };
    runtime.settings.setBool("LOGIN_EXIST", true);
    // At the title nothing is paid and LOGIN_EXIST is kept, while a payment in the game clears it.
    EXPECT_EQ(leaveAndReturn(), "");
    EXPECT_TRUE(runtime.settings.getBool("LOGIN_EXIST"));

    canvas->setGameState(GameState::InGame);
    EXPECT_EQ(leaveAndReturn(), "offline;");
    EXPECT_FALSE(runtime.settings.getBool("LOGIN_EXIST"));

    // With the reward's popup already open, a further return pays nothing.
    game.mainLobby()->m_step = LobbyPopup::OfflineReward;
    EXPECT_EQ(leaveAndReturn(), "");
}

TEST_F(ShellTest, AFailedSaveIsToldOnce) {
    runtime.storage.setFailing(true);
    // The failures are spread over three frames, so the notice has to be remembered beyond the
    // frame in which it was given.
    for (int i = 0; i < 3; ++i) {
        runtime.storage.write("save", {1});
        frame();
    }
    EXPECT_EQ(game.notices, 1);
}

} // namespace
