#pragma once

#include "Game/data/decks/BattleRankingInfo.h"
#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/LobbyStates.h"
#include "Game/lobby/PlacedRow.h"
#include "Game/lobby/RankingCard.h"
#include "Game/lobby/RowList.h"

class HeroBattleInfo;
class Player;
class PlayerInfo;
struct EnemyInfo;

// Duels against the decks that other players have published. Its state is a HeroBattleView, and its step that of a
// result. The sources are in heroBattle/, one for each group below.
class LobbyHeroBattle : public LobbyScreen {
public:
    LobbyHeroBattle();

    // The frame, the player's deck and the ranking (Frame.cpp)

    void init() override;
    void setState(StateId view) override;
    void setScroll();
    // A result or a popup covers the screen.
    bool hasOverlay() const { return view() >= HeroBattleView::Won; }
    void drawMain(bool active) override;
    void drawMyDeck(bool active);
    void drawPlayerBattleInfo(const Player* fighter, int badge, rt::Vec2 point) const;
    void drawRankingList(bool active);
    void drawOneRankingPlayerInfo(const BattleRankingInfo& entry, rt::Vec2 point, bool active);
    static void drawDeckChange(bool active);

    void doButtonDeckChange() { setState(HeroBattleView::DeckChange); }
    static void doButtonSendDeckInfo();
    static void doButtonSendRanking();
    static void doButtonGetRanking();
    static void doButtonSendBattleRanking();
    void doButtonGetBattleRanking();

    // The rewards by rank, and another player's deck (Popups.cpp)

    void doButtonRankingReward();
    void drawRankingReward(bool active);
    void doButtonGetRakingReward(int row);
    void doNetRankerDetailInfo(const BattleRankingInfo& entry);
    void doButtonRankerDetailInfo();
    void drawRankerDetailInfo(bool active);
    void doButtonHidePopup();

    // The three opponents (Opponents.cpp)

    void doButtonBattleFindEnemy();
    void doNetOkBattleFindEnemy();
    void drawBattleFindEnemy(bool active);
    void drawOneBattleEnemyInfo(EnemyInfo& enemy, rt::Vec2 point, bool active);
    static void doButtonReloadEnemyInfo();
    static void doNetOkReloadEnemyInfo();
    static void doButtonReloadEnemyInfoShowAd();
    static void doAd();
    static void doNetOkAd();
    static void doButtonBattleStart(EnemyInfo& enemy);
    // The new season, for a player who has met the weekly closing.
    static void doBouuntCannotBattlePopup();

    // The result of a fight (Results.cpp)

    void drawBattleWin(bool active) { drawResult(true, active); }
    void drawBattleLose(bool active) { drawResult(false, active); }
    void heroBattleWon_ResultRequestComplete() { countResult(true); }
    void heroBattleLose_ResultRequestComplete() { countResult(false); }
    void doButtonBattleResult();

private:
    static HeroBattleInfo& record();
    static int badgeOf(const PlayerInfo& unit);
    // Nothing for an empty place.
    static void drawFace(const PlayerInfo& unit, rt::Vec2 point);

    HeroBattleView view() const { return m_state.as<HeroBattleView>(); }
    PlacedRow placed(rt::Vec2 point) const;
    PlacedRow foot() const;
    void drawRankingView(bool active);
    void drawOverlay(bool active);
    void drawFighter(const PlayerInfo& unit, const Player* fighter, bool hasFallen, rt::Vec2 point) const;

    void openPopup(HeroBattleView popup);
    void onPopupClosed();
    void drawOneRankingReward(int row, rt::Vec2 point, bool active);

    void drawRecord(bool active) const;

    void drawResult(bool won, bool active);
    void beginResult(bool won);
    void submitResult(bool won);
    void countResult(bool won);
    bool drawPoints(bool won, VXTicker& ticker);

    VXAnimationInfo* m_menuAni = nullptr;
    VXAnimationInfo* m_resultAni = nullptr; // loaded while a result is shown
    RowList m_list;                         // of the ranking, or of the opponents
    RowList m_rewardList;
    bool m_rankingHidden = false;
    BattleRankingInfo m_ranker; // whose deck is shown
    int m_claimableReward = rankingReward::none;
    VXTicker m_opponentTicker;
    VXTicker m_resultTicker;
    VXTicker m_backdropTicker;
};
