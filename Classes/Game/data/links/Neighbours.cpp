#include "Game/data/links/Neighbours.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/links/Installed.h"

void LobbyLink::addReward(RewardPopup, int id, const VXInteger& amount) {
    // With no lobby installed the reward still reaches the player. A lobby that overrides this has
    // to do the granting too.
    userData().addItem(id, amount);
}

int OnlineLink::countryIndex() const {
    return neighbour::leaderboard().countryIndex();
}

void OnlineLink::submitRanking(std::string_view leaderboard, std::uint64_t score) {
    userData().m_normalBattle->sendScoreAside(leaderboard, score);
}

namespace neighbour {

using links::installedOrSilent;

BattleLink& battle() {
    return installedOrSilent<BattleLink>();
}

LobbyLink& lobby() {
    return installedOrSilent<LobbyLink>();
}

LabFloorLink& labFloor() {
    return installedOrSilent<LabFloorLink>();
}

OnlineLink& online() {
    return installedOrSilent<OnlineLink>();
}

LeaderboardLink& leaderboard() {
    return installedOrSilent<LeaderboardLink>();
}

// The pointer is kept without ownership, so null must be installed before the link is destroyed.
void setBattle(BattleLink* link) {
    links::install(link);
}

void setLobby(LobbyLink* link) {
    links::install(link);
}

void setLabFloor(LabFloorLink* link) {
    links::install(link);
}

void setOnline(OnlineLink* link) {
    links::install(link);
}

void setLeaderboard(LeaderboardLink* link) {
    links::install(link);
}

} // namespace neighbour
