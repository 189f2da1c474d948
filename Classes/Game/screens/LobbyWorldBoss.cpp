/*
 * Draws the world boss screen and takes the player from it into a fight. The constructor hands
 * TicketMode the stats, time stamps and texts of this mode, and the base class does the ticket, ad
 * and reminder work with them. drawMain() lays out one frame from the heading down to the footer,
 * and its start button leads to doButtonBattleStart(), which checks the conditions again before it
 * spends anything. The best damage shown here is a user stat, which a start refused at the weekly
 * closing sets back to 0.
 */
#include "Game/screens/LobbyWorldBoss.h"

#include "Game/data/Notifications.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/UnsentScores.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/RankingCard.h"
#include "Game/units/BattleMode.h"
#include "content/art/menu_unit/modes.h"
#include "content/strings/footer.h"
#include "content/strings/modes.h"

namespace {

namespace look = art::menuUnit::worldBoss;

// Asks the user data at each call, so no reference is held between frames.
WorldBossBattleInfo& worldBoss() {
    return *userData().m_worldBoss;
}

} // namespace

// Designated initialisers must keep the order in which Rules declares its fields.
LobbyWorldBoss::LobbyWorldBoss()
    : TicketMode({.tickets = UserStat::WorldBossTickets,
                  .windowEnd = Stamp::WorldBossWindowEnd,
                  .lastAd = Stamp::WorldBossAd,
                  .adPlacement = "WORLD_BOSS_TICKET",
                  .reminder = notification::worldBossTickets,
                  .reminderText = str::modes::bossTicketsBack},
                 look::row) {
    worldBoss().loadWorldBossInfo();
}

void LobbyWorldBoss::init() {
    worldBoss().getTotalPower();
    setState(0);
}

void LobbyWorldBoss::drawMain(bool active) {
    const UserDataManager& user = userData();
    lobbyMain().drawAssetInfo(active, false);
    lobbyMain().drawDeck(active);

    // heading() returns a new row at each call, so the text is set through one row and drawn
    // through the next. Setting it has to come first.
    heading().setText(look::scene, look::sceneBest, user.get(UserStat::BestWorldBossDamage).longText());
    heading().draw(look::scene);
    drawTickets(look::tickets);
    drawAdButton(look::adButton, active);
    heading().drawButton(look::rankingButton, doButtonRanking,
                         {.touchable = active, .notice = user.m_notices.worldBossRanking});

    foot().draw(look::rewards);
    // An empty deck does not dim the button. canStart() turns that press away later.
    const bool isLit = isNormalStageSettled() && tickets() > 0;
    foot().drawButton(look::startButton, isLit, [this] { doButtonBattleStart(); }, {.touchable = active && isLit});
    drawRewards();
    drawFooter(active);
}

void LobbyWorldBoss::drawRewards() const {
    // Maps a place on screen to a tier, with the middle two swapped: place 1 shows tier 2 and
    // place 2 shows tier 1.
    constexpr std::array<int, WorldBossBattleInfo::tierCount> tierInPlace{0, 2, 1, 3};
    for (int place = 0; place < std::ssize(tierInPlace); ++place) {
        const REWARD_INFO& tier = worldBoss().m_tiers[tierInPlace[place]];
        drawReward(look::rewards, place, tier.id, tier.amount.longText());
    }
}

void LobbyWorldBoss::doButtonBattleStart() {
    // Asked before the closing check, so that a pending stage result or another battle leaves the
    // best damage untouched.
    if (!isNormalStageSettled())
        return;
    UserDataManager& user = userData();
    // The hero battle decides whether the week is open, for this mode too. When it is closed, the
    // best damage and the unsent score are dropped together and saved, and no ticket is spent.
    if (!user.m_heroBattle->canBattle()) {
        PopupManager::Instance()->tell(uiText(str::footer::weeklyClosing));
        user.set(UserStat::BestWorldBossDamage, 0);
        unsentScore::drop(board::worldBoss);
        user.save();
        return;
    }
    if (!canStart())
        return;
    worldBoss().loadWorldBossInfo();
    // The quests count a started fight, whatever its outcome.
    user.updateDailyQuest(eDailyQuestType::WorldBoss, 1);
    user.updateGuideQuest(eGuideQuestType::WorldBoss, 1);
    spendTicket();
    startBattle(BattleMode::WorldBoss);
    user.save();
    // Comes after spendTicket() because it reads the count that is left: going from 3 to 2 tickets
    // is what makes a reminder due.
    scheduleReminder();
}

void LobbyWorldBoss::doButtonRanking() {
    if (!LobbyMain::checkLeaderboardAccess() || !rankingReward::checkOpen() || NormalBattleInfo::isNetBusy())
        return;
    // The player's own ranking is requested only when there is one to receive. The ranking is
    // shown in both cases.
    if (worldBoss().canReciveRanking())
        worldBoss().doNetGetMyRanking();
    lobbyMain().doShowWorldbossRanking();
}
