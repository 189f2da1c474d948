#include "Game/data/links/Neighbours.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"

void LobbyLink::addReward(RewardPopup, int id, const VXInteger& amount) {
    userData().addItem(id, amount);
}

int OnlineLink::countryIndex() const {
    return neighbour::leaderboard().countryIndex();
}

void OnlineLink::submitRanking(std::string_view leaderboard, std::uint64_t score) {
    userData().m_normalBattle->sendScoreAside(leaderboard, score);
}

namespace neighbour {
namespace {

template <typename Link>
Link* installed = nullptr;

template <typename Link>
Link& installedOrSilent() {
    static Link silent;
    return installed<Link> ? *installed<Link> : silent;
}

} // namespace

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

void setBattle(BattleLink* link) {
    installed<BattleLink> = link;
}

void setLobby(LobbyLink* link) {
    installed<LobbyLink> = link;
}

void setLabFloor(LabFloorLink* link) {
    installed<LabFloorLink> = link;
}

void setOnline(OnlineLink* link) {
    installed<OnlineLink> = link;
}

void setLeaderboard(LeaderboardLink* link) {
    installed<LeaderboardLink> = link;
}

} // namespace neighbour
