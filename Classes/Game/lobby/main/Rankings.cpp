/*
 * Runs two lobby popups that list players by score: the boards of the normal battle, and the world
 * boss ranking with a second tab of rewards. Both keep their step in m_popupId and their tab in
 * m_popupSelection. Their draw methods run the steps: while a request is under way they wait, then
 * lay out the list, open the popup and go to Shown. Changing a board sends the player's score and
 * returns to waiting, while changing a world boss tab only lays out the list again. The list must
 * be laid out before Shown is set, because from then on its rows are drawn.
 */
#include "content/art/menu_unit/rankings.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/RankingCard.h"
#include "Game/services/PGLogin.h"
#include "Game/services/ToastRanking.h"
#include "content/art/menu_unit/quests.h"
#include "content/strings/rankings.h"
#include "content/tables/worldboss_reward.h"

namespace {

namespace boards = art::menuUnit::rankings;
namespace boss = art::menuUnit::rankingRewards;
namespace reward = table::worldbossReward;

// Opening means the popup has yet to be opened. ChangingBoard means it is open but the entries of
// the new board are awaited. The world boss popup uses only Opening and Shown.
enum class RankingStep { Opening, Shown, ChangingBoard };

constexpr float entrySize = 0.9f;

// The plain frame also stands for the chosen tab while a board is being changed, so no tab looks
// chosen until the entries are there.
struct BoardTab {
    RankingBoard board{};
    int frame = 0;
    int chosenFrame = 0;
};

constexpr BoardTab boardTabs[] = {{RankingBoard::BestStage, boards::stageButton, boards::stageChosen},
                                  {RankingBoard::ZombieKills, boards::killsButton, boards::killsChosen},
                                  {RankingBoard::Power, boards::powerButton, boards::powerChosen}};

// Sends the player's own score for one board, or nothing if the deck may not take part. Stage and
// kills go through countScore together with the local code's index; power is sent as
// getRankingScore gives it.
void submitScore(RankingBoard tab) {
    UserDataManager& user = userData();
    NormalBattleInfo& deck = *user.m_normalBattle;
    if (!deck.canReciveRanking())
        return;
    const auto submitCount = [&deck](std::string_view name, const VXInteger& count) {
        deck.doNetSendScore(name, board::countScore(count, ToastRanking::getLocalCodeToIndex()));
    };
    switch (tab) {
    // The index is capped before 1 is added, so the score counts stages from 1 and cannot pass
    // lastStageIndex + 1, even if bestStage lies beyond the last stage.
    case RankingBoard::BestStage: return submitCount(board::stage, std::min(user.bestStage(), lastStageIndex) + 1);
    case RankingBoard::ZombieKills:
        return submitCount(board::kills, user.m_mainQuests[static_cast<int>(eAchieveType::Kills)].m_progress);
    case RankingBoard::Power: return deck.doNetSendScore(board::power, deck.getRankingScore());
    }
}

// Draws an entry of the stage, kills or world boss list. The size is multiplied into the current
// one, so a scale set by the caller still applies.
void drawCountEntry(const BattleRankingInfo& entry, bool isOwn, rt::Vec2 point) {
    VXGraphics* g = VXGraphics::Instance();
    const ScopedAniSize smaller(g, g->m_aniState.size * entrySize);
    (isOwn ? rankingCard::drawOwn : rankingCard::drawOther)(entry, entry.m_value.longText(), point);
}

// Has the same signature as drawCountEntry, so that drawBoard can choose between the two through
// one function pointer.
void drawPowerEntry(const BattleRankingInfo& entry, bool isOwn, rt::Vec2 point) {
    constexpr float faceScale = 0.8f;
    constexpr int frame = boards::powerEntry;
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    g->drawAniOneObj(ani, point, boards::row, frame, isOwn ? boards::powerEntryOwn : boards::powerEntryOther);
    {
        // The fit to the slot holds for the rank only; its scope ends before the player's name and
        // power are drawn.
        const ScopedTextFit fitted(g, rankingCard::squadRankSlot);
        g->drawAniOneObjStr(ani, point, boards::row, frame, boards::powerEntryRank,
                            rankingCard::rankText(entry.m_rank));
    }
    g->drawAniOneObjStr(ani, point, boards::row, frame, boards::powerEntryPlayer, entry.m_extra);
    g->drawAniOneObjStr(ani, point, boards::row, frame, boards::powerEntryPower, entry.m_power.displayText());
    // Slots from m_slotSize on are not drawn at all, and maxSlots caps the loop. With a slot size
    // of 3, the faces at powerEntryFace + 0 to + 2 appear.
    for (int slot = 0; slot < std::min(userData().m_normalBattle->m_slotSize, deckscore::maxSlots); ++slot) {
        const int place = boards::powerEntryFace + slot;
        const int code = entry.m_units[slot];
        // Codes of 0 or less are not looked up. Such a slot, like one whose code unitAt does not
        // find, shows the frame's own object for that place.
        if (const PlayerInfo* unit = code > 0 ? userData().unitAt(code) : nullptr)
            LobbyManager::drawPlayerOnlyIcon(g->getObjPos(ani, boards::row, frame, place, point), unit, faceScale);
        else
            g->drawAniOneObj(ani, point, boards::row, frame, place);
    }
}

// Both the reward row and the grant take the amount from here, so the player gets what the row
// shows.
VXInteger bossRewardAmount(int row) {
    return VXInteger(tables().m_worldBossReward.getString(row, reward::text::amount));
}

} // namespace

// A tap on the board already chosen is ignored, so it neither sends the score again nor drops the
// loaded entries.
void LobbyMain::doButtonChageRaking(RankingBoard board) {
    if (m_popupSelection == board)
        return;
    m_popupSelection = board;
    submitScore(board);
    PGLogin::Instance()->releaseRankingData();
    // Leaving Shown stops drawBoard from running, and the layout with 0 rows empties the list
    // until showBoard fills it for the new board.
    m_popupId = RankingStep::ChangingBoard;
    layOutPopupList(boards::row, boards::window, boards::plainEntry, 0);
}

// Once shown, the board stays visible during a request but takes no taps. In the other steps,
// showBoard runs on the first frame on which the network is idle.
void LobbyMain::drawRanking(bool active) {
    const bool isBusy = NormalBattleInfo::isNetBusy();
    if (m_popupId == RankingStep::Shown) {
        drawPopup([&] { drawBoard(active && !isBusy); });
        return;
    }
    // The window, close button and tabs are drawn here as plain pictures without actions, so the
    // board cannot be changed again or closed from here during the wait.
    if (m_popupId == RankingStep::ChangingBoard) {
        const PlacedRow window = popupRow(boards::row);
        window.draw(boards::window);
        popupRow(art::menuUnit::dailyQuests::row).draw(art::menuUnit::dailyQuests::closeButton);
        for (const BoardTab& tab : boardTabs)
            window.draw(tab.frame);
    }
    if (isBusy)
        lobbyRoot().drawLoading();
    else
        showBoard();
}

// Turns the received entries into a laid out list. Only the power board shows squads, so
// setDeckInfo is called for that board alone, and before any row is drawn.
void LobbyMain::showBoard() {
    NormalBattleInfo& deck = *userData().m_normalBattle;
    const bool showsDecks = m_popupSelection == RankingBoard::Power;
    if (showsDecks) {
        deck.m_myRanking.setDeckInfo(deck.m_slotSize);
        // The board keeps power in coarse steps, which would show a new squad as 0; the player's own is known whole.
        deck.m_myRanking.m_power = deck.getTotalPower();
        // This has to follow the assignment above, since drawPowerEntry shows the power through
        // displayText.
        deck.m_myRanking.m_power.setString();
        for (BattleRankingInfo& entry : deck.m_rankingList)
            entry.setDeckInfo(deck.m_slotSize);
    }
    // The extra row is the player's own entry at the top: 50 entries received give 51 rows.
    layOutPopupList(boards::row, boards::window, showsDecks ? boards::powerEntry : boards::plainEntry,
                    static_cast<int>(deck.m_rankingList.size()) + 1);
    // After a change of board the popup is already open, so it is opened only when coming from
    // Opening.
    if (m_popupId == RankingStep::Opening)
        openPopupWithBanner(LobbyPopup::Rankings);
    m_popupId = RankingStep::Shown;
}

void LobbyMain::drawBoard(bool active) {
    const PlacedRow window = popupRow(boards::row);
    window.draw(boards::window);
    drawListCloseButton(active, [this] { doButtonHidePopup(); });
    for (const BoardTab& tab : boardTabs) {
        // Capturing tab by reference is valid even if the action outlives the loop, because
        // boardTabs has static storage.
        window.drawButton(m_popupSelection == tab.board ? tab.chosenFrame : tab.frame,
                          [this, &tab] { doButtonChageRaking(tab.board); }, {.touchable = active});
    }

    const NormalBattleInfo& deck = *userData().m_normalBattle;
    const auto drawEntry = m_popupSelection == RankingBoard::Power ? drawPowerEntry : drawCountEntry;
    m_popupList.draw(active, [&](int row, float y) {
        // Row 0 is the player and row n reads entry n - 1. With 10 entries, row 10 reads index 9
        // and row 11 is skipped, which covers a list that has become shorter since it was laid
        // out.
        const bool isOwn = row == 0;
        if (row <= std::ssize(deck.m_rankingList))
            drawEntry(isOwn ? deck.m_myRanking : deck.m_rankingList[row - 1], isOwn, {m_graphics->m_centerX, y});
    });
}

// Only sets the state; drawWorldbossRanking opens the popup once no request is running.
void LobbyMain::doShowWorldbossRanking() {
    m_popupSelection = WorldBossTab::Ranks;
    m_popupId = RankingStep::Opening;
    m_step = LobbyPopup::WorldBossRanking;
}

void LobbyMain::doButtonTapWorldbossRanking(WorldBossTab tab) {
    if (m_popupSelection == tab)
        return;
    m_popupSelection = tab;
    layOutWorldBossTab();
}

// Has to run on every change of tab, since the two tabs differ in their number of rows and the
// claimable row is worked out here.
void LobbyMain::layOutWorldBossTab() {
    const WorldBossBattleInfo& record = *userData().m_worldBoss;
    const VXExcel& rewards = tables().m_worldBossReward;
    const bool showsRewards = m_popupSelection == WorldBossTab::Rewards;
    layOutPopupList(boss::row, boss::window, boss::oneItem,
                    showsRewards ? rewards.m_rows : static_cast<int>(record.m_bossList.size()));
    // On the Ranks tab, or while checkOpen is false, no row can be claimed. Otherwise claimableRow
    // decides from the player's rank and the stamp of the last claim.
    m_claimableBossReward =
        showsRewards && rankingReward::checkOpen()
            ? rankingReward::claimableRow(rewards, record.m_bossRanking.m_rank, Stamp::WorldBossRankingReward)
            : rankingReward::none;
}

void LobbyMain::drawWorldbossRanking(bool active) {
    if (m_popupId == RankingStep::Shown) {
        // The ranking data is released when drawPopup returns true, and not before, as the rows
        // read it on each frame.
        if (drawPopup([&] { drawWorldBossWindow(active); }))
            PGLogin::Instance()->releaseRankingData();
    } else if (NormalBattleInfo::isNetBusy()) {
        lobbyRoot().drawLoading();
    } else {
        openPopupWithBanner(LobbyPopup::WorldBossRanking);
        layOutWorldBossTab();
        m_popupId = RankingStep::Shown;
    }
}

// Unlike drawBoard, this draws the player's own entry at a fixed place in the window, so it does
// not scroll and row 0 is the first entry of m_bossList.
void LobbyMain::drawWorldBossWindow(bool active) {
    const PlacedRow window = popupRow(boss::row);
    const bool showsRewards = m_popupSelection == WorldBossTab::Rewards;
    window.draw(boss::window);
    window.draw(showsRewards ? boss::heading : boss::ownEntry);
    drawListCloseButton(active, [this] { doButtonHidePopup(); });
    window.drawButton(showsRewards ? boss::ranksButton : boss::ranksChosen,
                      [this] { doButtonTapWorldbossRanking(WorldBossTab::Ranks); }, {.touchable = active});
    window.drawButton(showsRewards ? boss::rewardsChosen : boss::rewardsButton,
                      [this] { doButtonTapWorldbossRanking(WorldBossTab::Rewards); },
                      {.touchable = active, .notice = userData().m_notices.worldBossRanking});
    if (showsRewards) {
        m_popupList.draw(active, [&](int row, float y) { drawWorldBossReward(row, {m_popupCenter.x, y}, active); });
        return;
    }

    const WorldBossBattleInfo& record = *userData().m_worldBoss;
    drawCountEntry(record.m_bossRanking, true, window.pointOf(boss::ownEntry, boss::ownEntryPlace));
    m_popupList.draw(active, [&](int row, float y) {
        if (row < std::ssize(record.m_bossList))
            drawCountEntry(record.m_bossList[row], false, {m_popupCenter.x, y});
    });
}

void LobbyMain::drawWorldBossReward(int row, rt::Vec2 point, bool active) {
    const VXExcel& rewards = tables().m_worldBossReward;
    const PlacedRow entry(m_menuAni, boss::row, point);
    // All rows use the same frame, so each one sets its texts right before its own draw.
    entry.setText(boss::oneItem, boss::oneItemRanks, rankingReward::ranksText(rewards, row));
    entry.setText(boss::oneItem, boss::oneItemAmount, "x" + bossRewardAmount(row).longText());
    entry.draw(boss::oneItem);
    LobbyManager::drawItemIcon(entry.pointOf(boss::oneItem, boss::oneItemIcon), rewards.getInt(row, reward::item),
                               rankingReward::iconScale);
    // m_claimableBossReward holds a single row, so at most one button is active.
    const bool isClaimable = row == m_claimableBossReward;
    entry.drawButton(boss::claimButton, isClaimable, [this, row] { doButtonGetWorldbossRankingReward(row); },
                     {.touchable = active && isClaimable, .scroll = &m_popupList});
}

// Grants the reward first, then records the claim. The stamp and the cleared notice are both set
// before save, so they are stored together.
void LobbyMain::doButtonGetWorldbossRankingReward(int row) {
    UserDataManager& user = userData();
    lobbyRoot().giveReward(RewardPopup::Buy, tables().m_worldBossReward.getInt(row, reward::item),
                           bossRewardAmount(row), uiText(str::rankings::bossReward));
    user.stamp(Stamp::WorldBossRankingReward) = app::FTGetNow();
    user.m_notices.worldBossRanking = false;
    user.save();
    // The tab is not laid out again after a claim, so the row is cleared here to turn its button
    // off from the next draw.
    m_claimableBossReward = rankingReward::none;
}
