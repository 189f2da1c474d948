#pragma once

#include <functional>
#include <string_view>

class VXUICanvas;

// The game as the shell sees it: the screens that it paints and touches, and the little else it asks. The shell
// stands below the game and knows it only through this; the program hands it the game's own (liveGameParts).
class GameParts {
public:
    enum class Facing { Left, Right };

    virtual ~GameParts() = default;

    // Each of these four is created on first use.
    virtual VXUICanvas& battle() = 0;
    virtual VXUICanvas& hud() = 0;
    virtual VXUICanvas& lobby() = 0;
    virtual VXUICanvas& popups() = 0;
    // Null until the lobby has created its screens.
    virtual VXUICanvas* mainLobby() = 0;
    virtual VXUICanvas* party() = 0;
    virtual VXUICanvas* zombieLab() = 0;

    // Sign-in, the player's data, ads and attribution.
    virtual void startServices() = 0;

    virtual bool isPopupOpen() = 0;
    virtual bool isPowerSaving() = 0;
    virtual bool isAccountBusy() = 0;
    virtual bool isTutorialRunning() = 0;

    virtual void drawBattleLoading() = 0;
    virtual void drawPowerSaveScreen() = 0;
    virtual void askToExit(std::function<void()> onYes) = 0;
    virtual void showNotice(std::string_view text) = 0;
    // Nothing unless the intro's hero stands ready.
    virtual void walkIntroHero(Facing facing) = 0;
    // Offers the gold earned while away, if there is any.
    virtual void offerOfflineReward() = 0;
    // The player is leaving: writes whatever has changed since the last save.
    virtual void saveChanges() {}
};
