/*
 * Draws one entry of a ranking list and works out which reward a rank earns. The own and the other
 * entry go through the same drawing and differ by their art frame and by the flag of a player
 * without a rank. The reward half reads tables whose rows each hold a first and a last rank; an
 * open check, a row lookup and a row's label are separate calls that the caller combines.
 */
#include "Game/lobby/RankingCard.h"

#include "Game/battle/GameManager.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PlacedRow.h"
#include "Game/lobby/PopupManager.h"
#include "Game/services/ToastRanking.h"
#include "content/art/common_ui/rankings.h"
#include "content/art/menu_unit/rankings.h"
#include "content/strings/rankings.h"
#include "content/tables/hero_battle_reward.h"
#include "content/tables/worldboss_reward.h"

namespace {

namespace card = art::menuUnit::rankingEntry;

using table::worldbossReward::firstRank;
using table::worldbossReward::lastRank;
// One pair of column numbers reads both reward tables, so claimableRow and ranksText take either
// of them. If the columns of one table move, the build stops here.
static_assert(firstRank == table::heroBattleReward::firstRank && lastRank == table::heroBattleReward::lastRank);

// Ranks 1 to 3 get a medal object, so rank 2 draws rankMedal + 1. Any other rank is written as
// text, and that includes 0 and below, which rankText turns into a dash.
void drawRank(int rank, rt::Vec2 point) {
    constexpr int medals = 3;
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    if (rank >= 1 && rank <= medals) {
        g->drawAniOneObj(ani, point, card::row, card::rank, card::rankMedal + rank - 1);
        return;
    }
    const ScopedTextFit fitted(g, rankingCard::rankSlot);
    g->drawAniOneObjStr(ani, point, card::row, card::rank, card::rankNumber, rankingCard::rankText(rank));
}

// The object numbers of the other player's frame are used for the own frame too, so both frames
// must keep name, score and flag at the same numbers.
void drawEntry(int frame, const BattleRankingInfo& entry, std::string_view score, rt::Vec2 point) {
    const PlacedRow row(lobbyRoot().m_menuAni, card::row, point);
    row.setText(frame, card::otherPlayer, entry.m_extra);
    row.setText(frame, card::otherScore, score);
    row.draw(frame);
    drawRank(entry.m_rank, point);
    // The service knows no country of a player whom it has not ranked yet.
    const bool isNewcomer = frame == card::own && entry.m_rank <= 0;
    rankingCard::drawFlag(isNewcomer ? ToastRanking::getLocalCodeToIndex() : entry.m_country,
                          row.pointOf(frame, card::otherFlag));
}

} // namespace

void rankingCard::drawOwn(const BattleRankingInfo& entry, std::string_view score, rt::Vec2 point) {
    drawEntry(card::own, entry, score, point);
}

void rankingCard::drawOther(const BattleRankingInfo& entry, std::string_view score, rt::Vec2 point) {
    drawEntry(card::other, entry, score, point);
}

// A country outside 0 to countryCount - 1, such as -1, gets the unknown flag instead of a frame
// beyond the row's flags.
void rankingCard::drawFlag(int country, rt::Vec2 point) {
    const bool isKnown = country >= 0 && country < ToastRanking::countryCount;
    VXGraphics::Instance()->drawAniOneFrame(gameManager().m_commonUiAni, point, art::commonUi::flags::row,
                                            isKnown ? country : ToastRanking::unknownCountry);
}

std::string rankingCard::rankText(int rank) {
    return rank > 0 ? std::to_string(rank) : "-";
}

// The message goes through tell, so it replaces a box that is already open.
bool rankingReward::checkOpen() {
    const bool isOpen = userData().m_heroBattle->canGetRankingReward();
    if (!isOpen)
        PopupManager::Instance()->tell(uiText(str::rankings::beingCounted));
    return isOpen;
}

// With ranges 1-1, 2-10 and 11-50, rank 7 gives row 1, while rank 900 matches nothing and falls to
// the last row, 2. A table without rows yields -1, which equals none.
int rankingReward::claimableRow(const VXExcel& table, int rank, Stamp lastClaim) {
    if (!userData().isFromEarlierDay(lastClaim))
        return none;
    for (int row = 0; row < table.m_rows; ++row) {
        if (table.getInt(row, firstRank) <= rank && rank <= table.getInt(row, lastRank))
            return row;
    }
    return table.m_rows - 1;
}

// Ranges 1-1 and 2-10 read "1" and "2 ~ 10". The last row is left open at the end, as "51 ~ ",
// because it also takes the ranks beyond its own range.
std::string rankingReward::ranksText(const VXExcel& table, int row) {
    const std::string first = std::to_string(table.getInt(row, firstRank));
    const std::string last = std::to_string(table.getInt(row, lastRank));
    if (row == table.m_rows - 1)
        return first + " ~ ";
    return first == last ? first : first + " ~ " + last;
}
