#include "Game/services/leaderboard/Results.h"

#include "Game/data/Stages.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/services/ToastRanking.h"
#include "runtime/Utf8.h"

#include <algorithm>
#include <limits>

namespace results {
namespace {

// Characters that would move or hide the texts around them.
bool isUnshown(char32_t character) {
    constexpr char32_t lastControl = 0x1F;
    constexpr char32_t firstWideControl = 0x7F;
    constexpr char32_t lastWideControl = 0x9F;
    constexpr char32_t lineSeparator = 0x2028;
    constexpr char32_t paragraphSeparator = 0x2029;
    return character <= lastControl || (character >= firstWideControl && character <= lastWideControl) ||
           character == lineSeparator || character == paragraphSeparator || rt::utf8::isDefaultIgnorable(character);
}

// The brackets of the labels' colour tags, which a name shows as their full-width forms.
void appendUntagged(std::string& name, char32_t character) {
    constexpr char32_t fullWidthLess = 0xFF1C;
    constexpr char32_t fullWidthGreater = 0xFF1E;
    rt::utf8::append(name, character == U'<' ? fullWidthLess : character == U'>' ? fullWidthGreater : character);
}

// Each character of a text, decoded (a malformed byte as a replacement character), handed to `add`.
template <typename Add>
std::string rewritten(std::string_view text, Add add) {
    std::string result;
    for (std::string_view rest = text; !rest.empty();) {
        const rt::utf8::Decoded decoded = rt::utf8::decodeFront(rest);
        rest.remove_prefix(decoded.length);
        add(result, decoded.character);
    }
    return result;
}

// As the game itself would have written the name: UTF-8, no controls, and cut as the game cuts its own; then with
// nothing in it that a label would read as a tag. A name of only unshown characters reads as one that the font
// cannot draw, so that its row does not look nameless.
std::string shownName(std::string_view extra) {
    constexpr std::size_t longestName = 16;
    constexpr char unshownName = '?';
    const auto appendShownCharacter = [](std::string& name, char32_t character) {
        if (!isUnshown(character))
            rt::utf8::append(name, character);
    };
    std::string name = rewritten(extra, appendShownCharacter);
    if (name.empty() && !extra.empty())
        name.push_back(unshownName);
    return rewritten(name.size() <= longestName ? name : ToastRanking::getStringMaxSizeCut(name), appendUntagged);
}

// The most that the game shows of each board, and would ever have sent.
constexpr std::uint64_t mostPoints = std::numeric_limits<int>::max();
constexpr std::uint64_t mostStages = chapterCount * stagesPerChapter;

BattleRankingInfo unpack(std::string_view boardName, const wire::Entry& entry) {
    BattleRankingInfo info;
    info.m_rank = std::max(entry.rank, 0);
    info.m_userId = entry.userId;
    info.m_extra = shownName(entry.extra);
    info.m_score = entry.score / board::countryRange;
    info.m_country = static_cast<int>(entry.score % board::countryRange);
    if (boardName == board::heroBattle)
        info.m_score = std::min(info.m_score, mostPoints);
    if (boardName == board::power) {
        info.m_score = entry.score;
    } else if (boardName == board::stage || boardName == board::kills || boardName == board::worldBoss) {
        const std::uint64_t withCountry = entry.score / board::spareRange;
        const std::uint64_t count = std::min<std::uint64_t>(withCountry / board::countryRange,
                                                            boardName == board::stage ? mostStages : board::maxValue);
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
