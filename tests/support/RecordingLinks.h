/*
 * Puts recorders in the place of the lobby and the online services. Each registers itself when
 * made, so code that reaches them through neighbour finds the recorder, and unregisters when
 * destroyed. What they are asked goes into public lists in the order of the calls.
 */
#pragma once

#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "engine/core/VXInteger.h"

#include <string>
#include <vector>

namespace test {

// The lobby for as long as it lives. It notes what it is asked, and grants nothing.
class RecordingLobby final : public LobbyLink {
public:
    RecordingLobby() { neighbour::setLobby(this); }
    // Leaves no lobby rather than the one before, so two of these must not overlap in a test.
    ~RecordingLobby() override { neighbour::setLobby(nullptr); }

    void addReward(RewardPopup, int id, const VXInteger& amount) override { paid.emplace_back(id, amount.get()); }
    void showRewards(RewardPopup, std::string_view title) override { calls.push_back("show " + std::string(title)); }
    // The callback is dropped, so the question is never answered with yes.
    void askYesNo(std::string_view text, std::function<void()>) override {
        calls.push_back("ask " + std::string(text));
    }
    void showTitledNotice(std::string_view title, std::string_view text) override {
        // A title "Shop" with the text "Closed" is noted as "Shop / Closed".
        calls.push_back(std::string(title) + " / " + std::string(text));
    }
    void doShowMissionFailPopup() override { calls.emplace_back("mission failed"); }
    void showHeroBattleResult(bool won) override { calls.emplace_back(won ? "hero battle won" : "hero battle lost"); }
    // Adds to both lists, so the same index gives a unit and the point where its face was drawn.
    void drawPlayerOnlyIcon(rt::Vec2 point, const PlayerInfo& unit, float) override {
        faces.push_back(unit.getInt(UnitStat::Id));
        facePoints.push_back(point);
    }

    std::vector<std::pair<int, int>> paid; // ids and amounts
    std::vector<std::string> calls;
    std::vector<int> faces; // the units whose faces were drawn
    std::vector<rt::Vec2> facePoints;
};

// The same for the online services, with a player who is signed in.
class RecordingOnline final : public OnlineLink {
public:
    RecordingOnline() { neighbour::setOnline(this); }
    // As with the lobby, the next user finds none, so this must outlive the code that it serves.
    ~RecordingOnline() override { neighbour::setOnline(nullptr); }

    bool isSignedIn() const override { return true; }
    std::string playerId() const override { return "player-1"; }
    std::string displayName() const override { return "Pat"; }
    void askForReview() override { calls.emplace_back("review"); }
    // Notes the name alone; the parameters are ignored.
    void logEvent(std::string_view name, EventParameters) override { calls.emplace_back(name); }
    void submitRanking(std::string_view leaderboard, std::uint64_t score) override {
        // A score of 120 on the board "stage" is noted as "stage 120".
        calls.push_back(std::string(leaderboard) + " " + std::to_string(score));
    }

    std::vector<std::string> calls;
};

} // namespace test
