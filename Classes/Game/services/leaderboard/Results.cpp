#include "Game/services/leaderboard/Results.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/services/ToastRanking.h"

#include <limits>

namespace results {
namespace {

// Other clients shorten their names too, unless they are hostile.
std::string shownName(const std::string& extra) {
    constexpr std::size_t longestName = 16;
    return extra.size() <= longestName ? extra : ToastRanking::getStringMaxSizeCut(extra);
}

BattleRankingInfo unpack(std::string_view boardName, const wire::Entry& entry) {
    BattleRankingInfo info;
    info.m_rank = entry.rank;
    info.m_userId = entry.userId;
    info.m_extra = shownName(entry.extra);
    info.m_score = entry.score / board::countryRange;
    info.m_country = static_cast<int>(entry.score % board::countryRange);
    if (boardName == board::power) {
        info.m_score = entry.score;
    } else if (boardName == board::stage || boardName == board::kills || boardName == board::worldBoss) {
        const std::uint64_t withCountry = entry.score / board::spareRange;
        const std::uint64_t count = withCountry / board::countryRange;
        info.m_country = static_cast<int>(withCountry % board::countryRange);
        info.m_value = count;
        info.m_value.setString();
        if (boardName != board::worldBoss)
            info.m_score = count;
    }
    return info;
}

} // namespace

void resetStanding(std::string_view boardName) {
    UserDataManagerBase& user = userData();
    if (boardName == board::heroBattle) {
        user.set(UserStat::HeroBattlePoints, UserDataManagerBase::startingHeroBattlePoints);
        user.set(UserStat::HeroBattleWins, 0);
        user.set(UserStat::HeroBattleLosses, 0);
        user.save();
    } else if (boardName == board::worldBoss) {
        user.set(UserStat::BestWorldBossDamage, 0);
        user.save();
    }
}

void takeOwnEntry(BattleRankingInfo& target, std::string_view boardName, wire::Entry entry, std::string_view playerId,
                  std::string_view name) {
    const bool isHeroBattle = boardName == board::heroBattle;
    const bool isWorldBoss = boardName == board::worldBoss;
    if (!entry.exists && (isHeroBattle || isWorldBoss)) {
        resetStanding(boardName);
        entry.score = isHeroBattle ? board::pointsScore(UserDataManagerBase::startingHeroBattlePoints, 0) : 0;
        if (entry.userId == playerId)
            entry.extra = ToastRanking::getStringMaxSizeCut(name);
    }
    target = unpack(boardName, entry);
    if (isHeroBattle)
        userData().set(UserStat::HeroBattlePoints, target.m_score);
    else if (isWorldBoss)
        userData().set(UserStat::BestWorldBossDamage, target.m_value);
}

void appendTopList(std::vector<BattleRankingInfo>& list, std::string_view board, std::span<const wire::Entry> entries) {
    int rank = 0;
    for (const wire::Entry& entry : entries) {
        if (!userData().isBlock(entry.userId))
            list.emplace_back(unpack(board, entry)).m_rank = ++rank;
    }
}

void takeOpponents(std::span<const wire::Entry> entries) {
    auto& enemies = userData().m_heroBattle->m_enemies;
    for (std::size_t index = 0; index < std::min(entries.size(), enemies.size()); ++index) {
        const BattleRankingInfo info = unpack(board::heroBattle, entries[index]);
        EnemyInfo& enemy = enemies[index];
        enemy.m_points = static_cast<int>(std::min<std::uint64_t>(info.m_score, std::numeric_limits<int>::max()));
        enemy.m_country = info.m_country;
        enemy.m_rank = info.m_rank;
        enemy.m_userId = info.m_userId;
        enemy.m_name = info.m_extra;
    }
}

} // namespace results
