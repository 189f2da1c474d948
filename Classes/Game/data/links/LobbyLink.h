#pragma once

#include "runtime/Geometry.h"

#include <functional>
#include <string_view>

class PlayerInfo;
class VXInteger;

enum class RewardPopup { Normal, Buy, Special, GoldenKey };

// What the player's data and the battle ask of the lobby. As it stands it grants rewards and shows nothing.
class LobbyLink {
public:
    virtual ~LobbyLink() = default;

    // A popup is reset, filled and then shown. Adding a reward grants it at once.
    virtual void resetRewards(RewardPopup) {}
    virtual void addReward(RewardPopup, int id, const VXInteger& amount);
    virtual void showRewards(RewardPopup, std::string_view /*title*/) {}

    // Presents a new unit over the zombie lab.
    virtual void showSummon(PlayerInfo&) {}
    // A modal popup with one button.
    virtual void showNotice(std::string_view /*text*/) {}
    virtual void showTitledNotice(std::string_view /*title*/, std::string_view text) { showNotice(text); }
    virtual void setNoticeTitle(std::string_view /*title*/) {}
    // A modal popup with yes and no; the action runs once, after a yes.
    virtual void askYesNo(std::string_view /*text*/, std::function<void()> /*onYes*/) {}
    // A line in the lobby's message queue.
    virtual void postMessage(std::string_view /*text*/) {}
    virtual void resetBroadcastMessages() {}

    virtual bool isTitleShown() const { return false; }
    virtual void onTitleLoginFinished() {}
    virtual bool isZombieLabShown() const { return false; }
    virtual void onBattleBoostEnded() {}
    virtual void drawItemTooltip() {}

    // When a battle begins and ends loading.
    virtual void showFullAD() {}
    virtual void showBottomAD() {}
    // If the intro was started from the title screen, goes back there and answers true.
    virtual bool leaveIntroForTitle() { return false; }

    virtual void drawPlayerOnlyIcon(rt::Vec2, const PlayerInfo&, float /*scale*/) {}
    // Arms the offer of help after a lost stage.
    virtual void doShowMissionFailPopup() {}
    // Moves the subway menu on to the next level, if that menu is showing.
    virtual void onSubwayLevelWon() {}
    // The hero-battle screen's win or lose view, which saves and starts the next battle.
    virtual void showHeroBattleResult(bool /*won*/) {}
    // Puts the lobby into its loading state, with that pending value.
    virtual void reload(int /*pending*/) {}
    virtual void loginAndCloudLoadStart() {}
    virtual void hideBottomAD() {}
};
