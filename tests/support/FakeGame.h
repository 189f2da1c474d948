/*
 * Stands in for the game behind the shell and writes what happens to one string, in order. The
 * screens append to the same string as the game itself, so a test can check how paints, touches
 * and requests follow each other. The public flags are the answers the shell gets, and a test may
 * change them between frames.
 */
#pragma once

#include "engine/graphics/VXUICanvas.h"
#include "engine/shell/GameParts.h"

#include <fmt/format.h>

#include <string>

namespace test {

// A game for the real shell to run: its screens paint what the test says, and `log` tells what the shell asked.
class FakeGame final : public GameParts {
public:
    // Writes its name when painted, then runs the test's hook, so whatever the hook logs comes
    // after the name.
    class Screen final : public VXUICanvas {
    public:
        Screen(std::string& log, std::string_view name) : m_log(log), m_name(name) {}

        void paint() override {
            m_log.append(m_name).append(";");
            if (onPaint)
                onPaint();
        }
        void touchPressEvent(float x, float y, int id) override { note("press", x, y, id); }
        void touchMoveEvent(float x, float y, int id) override { note("move", x, y, id); }
        void touchReleaseEvent(float x, float y, int id) override { note("release", x, y, id); }

        std::function<void()> onPaint;

    private:
        // Coordinates are rounded to whole numbers: a press by touch 0 at 12.4, 30 on the hud
        // gives "hud press0 12,30;".
        void note(std::string_view event, float x, float y, int id) {
            m_log += fmt::format("{} {}{} {:.0f},{:.0f};", m_name, event, id, x, y);
        }

        std::string& m_log;
        // A view, not a copy, so the name must outlive the screen; the literals below do.
        std::string_view m_name;
    };

    Screen& battle() override { return m_battle; }
    Screen& hud() override { return m_hud; }
    Screen& lobby() override { return m_lobby; }
    Screen& popups() override { return m_popups; }
    // Without hasScreens this and the next two are null, as for a game that has not made them yet.
    Screen* mainLobby() override { return hasScreens ? &m_mainLobby : nullptr; }
    Screen* party() override { return hasScreens ? &m_party : nullptr; }
    Screen* zombieLab() override { return hasScreens ? &m_zombieLab : nullptr; }

    void startServices() override { log += "services;"; }
    bool isPopupOpen() override { return popupOpen; }
    bool isPowerSaving() override { return powerSaving; }
    bool isAccountBusy() override { return accountBusy; }
    bool isTutorialRunning() override { return tutorialRunning; }

    void drawBattleLoading() override { log += "loading;"; }
    void drawPowerSaveScreen() override { log += "power save;"; }
    // Kept rather than called: the test plays the player's yes by calling confirmExit.
    void askToExit(std::function<void()> onYes) override { confirmExit = std::move(onYes); }
    void showNotice(std::string_view) override { ++notices; }
    void walkIntroHero(Facing facing) override { log += facing == Facing::Left ? "left;" : "right;"; }
    void offerOfflineReward() override { log += "offline;"; }

    // Empties the log as it hands it over, so the next call tells only what came after this one.
    std::string takeLog() { return std::exchange(log, {}); }

    std::string log;
    std::function<void()> confirmExit;
    int notices = 0;
    bool hasScreens = true;
    bool popupOpen = false;
    bool powerSaving = false;
    bool accountBusy = false;
    bool tutorialRunning = false;

private:
    Screen m_battle{log, "battle"};
    Screen m_hud{log, "hud"};
    Screen m_lobby{log, "lobby"};
    Screen m_popups{log, "popups"};
    Screen m_mainLobby{log, "main"};
    Screen m_party{log, "party"};
    Screen m_zombieLab{log, "lab"};
};

} // namespace test
