/*
 * Drives the two pop-ups of the hero battle screen: the table of ranking rewards with its claim
 * button, and the deck of another ranked player. Both open through openPopup and close in two
 * stages: the close action starts the hiding, and the draw method calls onPopupClosed when
 * drawPopupFrame returns true. The row that may be claimed is worked out when the table opens and
 * kept in m_claimableReward for drawing. The ranker pop-up opens from the completion of a network
 * request, because its drawing reads the deck from record().
 */
#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/RankingCard.h"
#include "Game/screens/LobbyHeroBattle.h"
#include "content/art/menu_unit/rankings.h"
#include "content/art/popup/ranker.h"
#include "content/strings/rankings.h"
#include "content/tables/hero_battle_reward.h"

namespace {

namespace look = art::menuUnit::rankingRewards;
namespace ranker = art::popup::ranker;
namespace column = table::heroBattleReward;

const VXExcel& rewards() {
    return tables().m_heroBattleReward;
}

// Read as text straight into a VXInteger, so the first amount does not pass through int as the
// second one does.
VXInteger firstAmount(int row) {
    return VXInteger(rewards().getString(row, column::text::firstAmount));
}

} // namespace

// The bottom ad shown here is taken down in onPopupClosed, so a pop-up opened this way has to end
// there.
void LobbyHeroBattle::openPopup(HeroBattleView popup) {
    setState(popup);
    showPopup(0, false);
    lobbyRoot().showBottomAD2();
}

// Leaves m_state alone, so the draw methods keep running while the pop-up closes.
void LobbyHeroBattle::doButtonHidePopup() {
    m_graphics->setScrollRect2({});
    hidePopup(-1, true, false);
}

void LobbyHeroBattle::onPopupClosed() {
    // Not by setState: the ranking stays where it was scrolled to.
    m_state = HeroBattleView::Main;
    lobbyRoot().hideBottomAD2();
}

void LobbyHeroBattle::doButtonRankingReward() {
    if (!rankingReward::checkOpen())
        return;
    openPopup(HeroBattleView::RankingReward);
    // Placed just for measuring: the list takes its vertical range from the window's frame and its
    // row height from the one-item frame.
    const PlacedRow window(m_menuAni, look::row, lobbyMain().m_popupCenter);
    const rt::Rect area = window.areaOf(look::window);
    m_rewardList.layOut(rewards().m_rows, window.areaOf(look::oneItem).height, area.y, area.height);
    // Computed once per opening; drawOneRankingReward merely compares row numbers with it.
    m_claimableReward =
        rankingReward::claimableRow(rewards(), record().m_myRanking.m_rank, Stamp::HeroBattleRankingReward);
}

void LobbyHeroBattle::drawRankingReward(bool active) {
    const auto draw = [&] {
        const PlacedRow window(m_menuAni, look::row, lobbyMain().m_popupCenter);
        window.draw(look::window);
        window.draw(look::heading);
        window.draw(look::bunting);
        lobbyMain().drawListCloseButton(active, [this] { doButtonHidePopup(); });
        // The list supplies a y for the row; x comes from the window, so the rows stay in line
        // with it.
        m_rewardList.draw(active, [&](int row, float y) { drawOneRankingReward(row, {window.point().x, y}, active); });
    };
    if (drawPopupFrame(*this, draw))
        onPopupClosed();
}

void LobbyHeroBattle::drawOneRankingReward(int row, rt::Vec2 point, bool active) {
    constexpr int frame = look::twoItems;
    const PlacedRow entry(m_menuAni, look::row, point);
    // The rows share one frame, so the texts are set just before it is drawn and replaced for the
    // next row.
    entry.setText(frame, look::twoItemsRanks, rankingReward::ranksText(rewards(), row));
    entry.setText(frame, look::twoItemsFirstAmount, "x" + firstAmount(row).longText());
    entry.setText(frame, look::twoItemsSecondAmount, "x" + std::to_string(rewards().getInt(row, column::secondAmount)));
    entry.draw(frame);
    // Icons come after the frame so that they lie on top of it.
    LobbyManager::drawItemIcon(entry.pointOf(frame, look::twoItemsFirstIcon), rewards().getInt(row, column::firstItem),
                               rankingReward::iconScale);
    LobbyManager::drawItemIcon(entry.pointOf(frame, look::twoItemsSecondIcon),
                               rewards().getInt(row, column::secondItem), rankingReward::iconScale);
    const bool isClaimable = row == m_claimableReward;
    entry.drawButton(look::claimButton, isClaimable, [this, row] { doButtonGetRakingReward(row); },
                     {.touchable = active && isClaimable, .scroll = &m_rewardList});
}

void LobbyHeroBattle::doButtonGetRakingReward(int row) {
    // Checked again, since the pop-up may have stayed open for some time since the first check.
    if (!rankingReward::checkOpen())
        return;
    LobbyManager& root = lobbyRoot();
    // Clears what was collected earlier before this row's two items are added.
    root.resetBuyReward();
    root.addBuyReward(rewards().getInt(row, column::firstItem), firstAmount(row));
    root.addBuyReward(rewards().getInt(row, column::secondItem), rewards().getInt(row, column::secondAmount));
    root.setBuyRewardCanvas(uiText(str::rankings::duelReward));

    UserDataManager& user = userData();
    // The same stamp goes into claimableRow, so the claim is known the next time the table is
    // opened.
    user.stamp(Stamp::HeroBattleRankingReward) = app::FTGetNow();
    user.m_notices.heroBattleRanking = false;
    user.save();
    // Without this the button would stay live until the table is opened again.
    m_claimableReward = rankingReward::none;
}

void LobbyHeroBattle::doNetRankerDetailInfo(const BattleRankingInfo& entry) {
    neighbour::online().logEvent("HERO_BATTLE_SHOW_RANKER_DETAIL_INFO",
                                 {{"LEVEL", std::to_string(userData().accountLevel())}});
    // Kept because the reply comes later and the pop-up takes name text, rank and score from this
    // entry.
    m_ranker = entry;
    // Set before the request goes out, so it is in place when the reply arrives.
    record().m_completion = [] { lobbyRoot().m_lobbyHeroBattle->doButtonRankerDetailInfo(); };
    record().doNetGetPlayerDeckInfo(m_ranker.m_userId);
}

void LobbyHeroBattle::doButtonRankerDetailInfo() {
    openPopup(HeroBattleView::RankerDetail);
}

void LobbyHeroBattle::drawRankerDetailInfo(bool active) {
    const auto draw = [&] {
        const PlacedRow window(findOrLoadAnimation(art::popup::name), ranker::row, lobbyMain().m_popupCenter);
        window.draw(ranker::window);
        window.setText(ranker::texts, ranker::textsPlayer, m_ranker.m_extra);
        window.setText(ranker::texts, ranker::textsRank, "Rank " + rankingCard::rankText(m_ranker.m_rank));
        window.setText(ranker::texts, ranker::textsPoints, "Point " + std::to_string(m_ranker.m_score));
        window.draw(ranker::texts);
        // Face places must have consecutive ids: slot 2 is drawn at textsFace + 2.
        for (int slot = 0; slot < EnemyInfo::deckSize; ++slot)
            drawFace(record().m_rankerDeck[slot], window.pointOf(ranker::texts, ranker::textsFace + slot));
        // One action serves both the close button and the back button.
        const Action close = [this] { doButtonHidePopup(); };
        window.drawButton(ranker::closeButton, close, {.touchable = active});
        m_graphics->setBackButtonAction(close, active);
    };
    if (drawPopupFrame(*this, draw))
        onPopupClosed();
}
