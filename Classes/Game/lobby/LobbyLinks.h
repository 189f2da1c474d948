/*
 * Implements the LobbyLink interface on top of one LobbyManager, so that callers can reach the
 * lobby without including its classes. Every override passes through the same root reference, and
 * the object has no other state.
 */
#pragma once

#include "Game/data/links/LobbyLink.h"

class LobbyManager;

// The lobby as the player's data and the battle see it.
class LobbyLinks final : public LobbyLink {
public:
    explicit LobbyLinks(LobbyManager& root) : m_root(root) {}

    void resetRewards(RewardPopup popup) override;
    void addReward(RewardPopup popup, int id, const VXInteger& amount) override;
    void showRewards(RewardPopup popup, std::string_view title) override;
    void showSummon(PlayerInfo& unit) override;
    void showNotice(std::string_view text) override;
    void showTitledNotice(std::string_view title, std::string_view text) override;
    void askYesNo(std::string_view text, std::function<void()> onYes) override;
    void postMessage(std::string_view text) override;
    void resetBroadcastMessages() override;
    void setNoticeTitle(std::string_view title) override;
    bool isTitleShown() const override;
    void onTitleLoginFinished() override;
    bool isZombieLabShown() const override;
    void drawPlayerOnlyIcon(rt::Vec2 point, const PlayerInfo& unit, float scale) override;
    void doShowMissionFailPopup() override;
    // The number is cast to a LobbyState without a range check, so pass only values of that enum.
    void reload(int pending) override;
    void loginAndCloudLoadStart() override;
    void onBattleBoostEnded() override;
    void drawItemTooltip() override;
    // True if the intro was entered from the title and the lobby has gone back there.
    bool leaveIntroForTitle() override;
    void onSubwayLevelWon() override;
    void showHeroBattleResult(bool won) override;
    void showFullAD() override;
    void showBottomAD() override;
    void hideBottomAD() override;

private:
    // Not owned: the manager must outlive this object.
    LobbyManager& m_root;
};
