/*
 * Plays the duels, the leaderboards, the world boss and the subway in a running game, mostly by
 * calling the screens' own button handlers and then reading the player's data or the texts of the
 * drawn frame. The fixture first brings the game into the lobby, signs in and fills the squad; a
 * test then opens its screen and often writes straight into the live data to reach a rare case. A
 * text can be measured only after the game has drawn the change, so a wait stands between the
 * write and the measurement.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/PlacedRow.h"
#include "Game/screens/LobbyHeroBattle.h"
#include "Game/screens/LobbySubway.h"
#include "Game/screens/LobbyWorldBoss.h"
#include "Game/services/ToastRanking.h"
#include "content/art/menu_unit/rankings.h"
#include "content/strings/duels.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "runtime/storage/Settings.h"
#include "tests/flows/Flow.h"
#include "tests/support/CannedService.h"

#include <fmt/format.h>

namespace {

using testing::Contains;
using testing::HasSubstr;

// Doubled braces are fmt's way of writing one literal brace. Ranks run from 1 without a gap, so
// two players give rival-1 and rival-2, and none gives an empty but well-formed list.
std::string rankedReply(int players) {
    std::vector<std::string> entries;
    for (int rank = 1; rank <= players; ++rank)
        entries.push_back(
            fmt::format(R"({{"userId": "rival-{}", "score": 100000, "rank": {}, "extra": "R{}"}})", rank, rank, rank));
    return fmt::format(R"({{"header": {{"isSuccessful": true}}, "userInfosByRange": {{"userInfos": [{}]}}}})",
                       fmt::join(entries, ","));
}

// A board with enough duellists for the season, but only two of them near anybody's rank.
std::string thinNeighbourhood(const test::CannedService::Request& request) {
    // The order of these checks decides the answer. A request with prevSize gets 2 entries even if
    // it also holds start=1; the head of the board gets 12, above the ten that a search needs; any
    // other GET gets a single player; and whatever is not a GET is simply accepted.
    if (request.line.find("prevSize=") != std::string::npos)
        return rankedReply(2);
    if (request.line.find("start=1") != std::string::npos)
        return rankedReply(12);
    if (request.line.starts_with("GET"))
        return R"({"header": {"isSuccessful": true}, "userInfo": {"userId": "rival-1", "score": 100000, "rank": 1}})";
    return R"({"header": {"isSuccessful": true}})";
}

std::vector<std::string> textsOnScreen() {
    std::vector<std::string> texts;
    for (const rt::Scene::VisibleText& visible : rt::scene().visibleTexts())
        texts.emplace_back(visible.text);
    return texts;
}

// This frame's text that reads exactly so.
std::optional<rt::Rect> boxOf(std::string_view text) {
    // The comparison is exact, so "4" does not find "41", and of several equal texts the first one
    // wins. An empty result means that this frame does not show the text, so callers check it
    // before they read the box.
    for (const rt::Scene::VisibleText& visible : rt::scene().visibleTexts()) {
        if (visible.text == text)
            return visible.box;
    }
    return std::nullopt;
}

// Across the screen, where a rank may lie on an entry drawn in the middle of the screen.
struct RankRoom {
    float left = 0;
    float right = 0;
};

// From the entry's left edge to the flag, which is 60 wide with a rim of 3.
RankRoom roomBeforeTheFlag(float size) {
    namespace card = art::menuUnit::rankingEntry;
    // Half the flag is 30, and half the rim adds 1.5.
    constexpr float flagHalfWidth = 31.5f;
    // Placed at {0, 0}, the row yields offsets, which the screen's middle then turns into screen
    // coordinates. The size scales the flag's half width along with the offsets: at 0.9 the 31.5
    // become 28.35.
    const PlacedRow entry(lobbyRoot().m_menuAni, card::row, {0, 0});
    const float middle = VXGraphics::Instance()->m_centerX;
    return {middle + size * entry.areaOf(card::own).x,
            middle + size * (entry.pointOf(card::own, card::ownFlag).x - flagHalfWidth)};
}

// From a squad entry's left edge to the player's name.
RankRoom roomBeforeTheName() {
    namespace boards = art::menuUnit::rankings;
    const PlacedRow entry(lobbyRoot().m_menuAni, boards::row, {0, 0});
    const float middle = VXGraphics::Instance()->m_centerX;
    return {middle + entry.areaOf(boards::powerEntry).x,
            middle + entry.pointOf(boards::powerEntry, boards::powerEntryPlayer).x};
}

class Arena : public test::Flow {
protected:
    // From the Monday evening on which the clock starts to half an hour into Saturday.
    static constexpr double untilClosing = 369'000;
    static constexpr double hour = 3600;

    void SetUp() override {
        start();
        LobbyManager::loginStart();
        ASSERT_TRUE(until([] { return neighbour::online().isSignedIn(); }));
        // The item is added first, because the unit is then looked up by its id among the player's
        // units. The level is set before calBaseStat runs, and the unit takes its slot only after
        // both.
        for (const int id : {1020, 1026, 1050}) {
            userData().addItem(id, 1);
            for (const auto& unit : userData().m_units) {
                if (unit->id() != id)
                    continue;
                unit->set(UnitStat::Level, 500);
                unit->calBaseStat();
                LobbyMain::doButtonAddSlot(*userData().m_normalBattle, *unit, 0);
            }
        }
    }

    static HeroBattleInfo& duels() { return *userData().m_heroBattle; }
    static LobbyHeroBattle& screen() { return *lobbyRoot().m_lobbyHeroBattle; }
    static int stat(UserStat which) { return userData().getInt(which); }
    static bool isNormalStage() { return gameManager().m_stageInfo.m_mode == BattleMode::NormalStage; }

    void enterDuels() {
        // The call only sets out for the duels and the menu changes later, so a test must not
        // touch the screen before this wait is over.
        lobbyMain().doNetGoHeroBattle();
        ASSERT_TRUE(until([] { return lobbyMain().menu() == LobbyMenu::HeroBattle; }));
        game.wait(1);
    }
    void findOpponents() {
        enterDuels();
        screen().doButtonBattleFindEnemy();
        ASSERT_TRUE(until([] { return screen().m_state == HeroBattleView::FindEnemy; }));
        game.wait(1);
    }
    // Lets the time pass, without the popup for time away.
    void skip(double seconds) {
        game.away(seconds);
        game.wait(1);
        lobbyMain().doButtonHidePopup();
        game.wait(1);
    }
    // Shows the ranks on the board, where a rank that fits keeps the size and the middle of a short one.
    void expectRanksInside(std::string_view board, int& ownRank, RankRoom room) {
        // The rank is written through a reference into the live ranking and is left at the last
        // value, 2,147,483,647, when the helper returns. Rank 4 is drawn first as the yardstick:
        // its height is the full size, and its middle is where every longer rank must lie.
        constexpr int shortRank = 4;
        constexpr int ranks[] = {99'999, 1'000'000, 9'999'999, 2'147'483'647};
        ownRank = shortRank;
        game.wait(0.1);
        const std::optional<rt::Rect> short_ = boxOf(std::to_string(shortRank));
        ASSERT_TRUE(short_) << board;
        for (const int rank : ranks) {
            SCOPED_TRACE(fmt::format("{}, rank {}", board, rank));
            ownRank = rank;
            game.wait(0.1);
            const std::optional<rt::Rect> box = boxOf(std::to_string(rank));
            ASSERT_TRUE(box);
            EXPECT_GE(box->x, room.left);
            EXPECT_LE(box->x + box->width, room.right);
            EXPECT_NEAR(box->x + box->width / 2, short_->x + short_->width / 2, 0.01f);
            // 99,999 must still have the full height, while 1,000,000 and the two longer ranks
            // must be drawn smaller. The lengths in between are not tried.
            if (rank < 100'000)
                EXPECT_FLOAT_EQ(box->height, short_->height);
            else
                EXPECT_LT(box->height, short_->height);
        }
    }

    void leaveResult() {
        // The tap is part of the condition, so it is repeated at each check until the normal stage
        // is back, and it does no harm if the result is not up yet at the first one.
        ASSERT_TRUE(until([&] {
            game.tap(rt::Vec2{360, 1100});
            return isNormalStage();
        }));
    }
};

TEST_F(Arena, AWonDuelRaisesTheRatingEvenForAPlayerWhoLeftTheScreen) {
    findOpponents();
    LobbyHeroBattle::doButtonBattleStart(duels().m_enemies[0]);
    // A second start during a duel must change nothing: the current enemy stays the first one.
    LobbyHeroBattle::doButtonBattleStart(duels().m_enemies[1]);
    EXPECT_EQ(duels().m_currentEnemy, &duels().m_enemies[0]);
    // The player walks off to the lab while the duel is still running. The win has to be counted
    // all the same, and the result is left by tapping as usual.
    lobbyMain().setState(LobbyMenu::ZombieLab);
    ASSERT_TRUE(until([] { return stat(UserStat::HeroBattleWins) == 1; }));
    leaveResult();
    EXPECT_EQ(duels().m_myRanking.m_score, 1020u);
    EXPECT_GT(duels().m_myRanking.m_rank, 0);
    EXPECT_TRUE(duels().m_enemies[0].m_fought && duels().m_enemies[0].m_won);
    EXPECT_EQ(duels().m_currentEnemy, nullptr);

    // Bouts counted by an earlier fight would pick the deck places and end the fight early.
    EnemyInfo& next = duels().m_enemies[1];
    next.m_waves = next.m_myWaveWins = next.m_enemyWaveWins = 2;
    LobbyHeroBattle::doButtonBattleStart(next);
    EXPECT_EQ(duels().m_currentEnemy, &next);
    EXPECT_EQ(std::tuple(next.m_waves, next.m_myWaveWins, next.m_enemyWaveWins), std::tuple(0, 0, 0));
}

TEST_F(Arena, AResultThatCannotBeSentCountsOnceAndLeadsBackToTheStage) {
    findOpponents();
    LobbyHeroBattle::doButtonBattleStart(duels().m_enemies[0]);
    // With only 4 points left, a larger loss would take the rating below zero; the test expects it
    // to stop at 0.
    userData().set(UserStat::HeroBattlePoints, 4);
    // The service goes away after the opponents were found, which needs it, but before the lost
    // state is set, so that the result finds nobody to take it.
    ToastRanking::Instance()->m_localService = {};
    screen().setState(HeroBattleView::Lost);
    ASSERT_TRUE(untilPopup());
    confirmPopup();
    leaveResult();
    EXPECT_EQ(stat(UserStat::HeroBattleLosses), 1);
    EXPECT_EQ(stat(UserStat::HeroBattlePoints), 0);
    EXPECT_FALSE(duels().m_completion);
}

TEST_F(Arena, TheDeckChangeCanBeLeftWhileTheServiceIsDown) {
    enterDuels();
    screen().doButtonDeckChange();
    game.wait(1);
    // The service is dropped while the deck change is open, so leaving it brings up a popup; once
    // that is confirmed the player must be back on the main view, not held in the deck.
    ToastRanking::Instance()->m_localService = {};
    game.back();
    ASSERT_TRUE(untilPopup());
    confirmPopup();
    EXPECT_EQ(screen().m_state, HeroBattleView::Main);
}

TEST_F(Arena, FindingOpponentsNeedsTenPlayersATeamAndAnOpenSeason) {
    enterDuels();
    // The message is read right after the press with no wait, so the refusal has to be raised
    // within the call itself. Each refusal is confirmed before the next one, as otherwise an old
    // popup would still be open.
    const auto expectRefusal = [&](const char* reason) {
        screen().doButtonBattleFindEnemy();
        EXPECT_THAT(popup().m_message, HasSubstr(reason));
        confirmPopup();
        EXPECT_FALSE(duels().m_enemiesFound);
    };
    // Nine and ten are the two sides of the limit. With ten entries the search gets past the count
    // and is refused for the next reason, the deck that has just been emptied.
    duels().m_rankingList.resize(9);
    expectRefusal("Too few");
    duels().m_rankingList.resize(10);
    for (int slot = 0; slot < EnemyInfo::deckSize; ++slot)
        duels().removeSlot(duels().getSlot(slot));
    expectRefusal("somebody");

    // Both values differ from what a new season gives, so the reset shows: 1500 points become 1000
    // and 7 wins become 0.
    userData().set(UserStat::HeroBattlePoints, 1500);
    userData().set(UserStat::HeroBattleWins, 7);
    skip(untilClosing);
    expectRefusal("");
    EXPECT_EQ(stat(UserStat::HeroBattlePoints), 1000);
    EXPECT_EQ(stat(UserStat::HeroBattleWins), 0);
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::ZombieLab);
}

TEST_F(Arena, TooFewRivalsNearTheRankAreToldInThePlayersLanguage) {
    lobbyMain().doChangeLanguage(Language::German);
    // The change of language restarts the game, so it has to be led into the lobby a second time
    // before the duels can be opened.
    start();
    test::CannedService service;
    service.answer(thinNeighbourhood);
    // The endpoint is set before the duels are entered, so that their requests already go to the
    // canned service: 12 players on the board let the search begin, and the 2 neighbours then end
    // it.
    rt::settings().setString(ToastRanking::endpointSetting, service.endpoint());
    enterDuels();
    ASSERT_TRUE(game.tap(uiText(str::duels::find)));
    ASSERT_TRUE(untilPopup());
    game.wait(0.5);
    const std::string& told = uiText(str::duels::fewNeighbours);
    EXPECT_EQ(popup().m_message, told);
    // The popup's message may run over several lines, so only its first is looked for among the
    // drawn texts. Without a line break, find gives npos and the whole message is compared.
    EXPECT_THAT(textsOnScreen(), Contains(HasSubstr(told.substr(0, told.find('\n')))));
    EXPECT_FALSE(duels().m_enemiesFound);
}

TEST_F(Arena, OpponentsAreRenewedByOneAdOrByTheNextPeriod) {
    findOpponents();
    // Marks the first opponent as fought and presses the button; a renewed list shows by the mark
    // being gone. The button itself must be there on every call, even when it no longer renews
    // anything.
    const auto isRenewed = [&] {
        duels().m_enemies[0].m_fought = true;
        EXPECT_TRUE(game.tap("New rivals"));
        game.wait(3);
        return !duels().m_enemies[0].m_fought;
    };
    EXPECT_TRUE(isRenewed());
    EXPECT_FALSE(isRenewed());
    skip(6 * hour);
    // In the new period the old opponents cannot be fought until they are renewed. That renewal
    // leaves the ad unused, so the player still has it for this period.
    EXPECT_FALSE(game.tap("Fight"));
    EXPECT_TRUE(isRenewed());
    EXPECT_FALSE(duels().m_adReloadUsed);
    EXPECT_TRUE(game.tap("Fight"));
}

TEST_F(Arena, HostileEntriesAreDrawnWithoutAContentMiss) {
    findOpponents();
    EnemyInfo& enemy = duels().m_enemies[0];
    // A country outside the table, broken colour tags, printf conversions and a byte that UTF-8
    // never uses go into one opponent, and a deck player with every bit set beside them. They are
    // written after the search, so they reach the drawing without passing through a reply.
    enemy.m_country = 99;
    enemy.m_name = "</c><c12\xff%s%n";
    HeroBattleInfo::setNetDeckPlayer(enemy.m_deck[0], ~std::uint64_t{0}, "x");
    game.wait(0.5);
    screen().setState(HeroBattleView::Main);
    duels().m_rankingList[0].m_country = -5;
    // An unfinished tag, a line break and the first byte of a two-byte UTF-8 character whose
    // second is absent.
    duels().m_rankingList[0].m_extra = "<cZZ\n\xc3";
    duels().m_rankingList.resize(2);
    game.wait(1);
    EXPECT_EQ(rt::contentMisses().count(), 0u);
}

TEST_F(Arena, ALongRankIsDrawnSmallerToStayInsideItsEntryOnEveryBoard) {
    constexpr float lobbyEntrySize = 0.9f;
    // Both lobby boards draw their own rank from this one entry, so the second check starts with
    // the rank that the first one left there.
    BattleRankingInfo& ownInLobby = userData().m_normalBattle->m_myRanking;
    lobbyMain().doButtonShowAllLeaderboards();
    ASSERT_TRUE(until([] { return lobbyMain().popup() == LobbyPopup::Rankings && !NormalBattleInfo::isNetBusy(); }));
    game.wait(1);
    expectRanksInside("best stage", ownInLobby.m_rank, roomBeforeTheFlag(lobbyEntrySize));
    lobbyMain().doButtonChageRaking(RankingBoard::Power);
    // Gives the board's request a moment to begin; asked at once, the check for a quiet net could
    // pass before it has started.
    game.wait(0.1);
    ASSERT_TRUE(until([] { return !NormalBattleInfo::isNetBusy(); }));
    game.wait(1);
    expectRanksInside("squad power", ownInLobby.m_rank, roomBeforeTheName());
    lobbyMain().doButtonHidePopup();
    game.wait(1);

    enterDuels();
    expectRanksInside("duels", duels().m_myRanking.m_rank, roomBeforeTheFlag(1));
}

// The longest name that the board passes on, with a rank that a million players can reach, beside the most points.
TEST_F(Arena, ARivalsLongRankKeepsTheTitleClearOfTheWidestPoints) {
    findOpponents();
    EnemyInfo& rival = duels().m_enemies[0];
    rival.m_points = std::numeric_limits<int>::max();
    rival.m_name = "Maximilian Grand";
    // The trailing space belongs to the drawn text, and boxOf matches exactly. The rival's name
    // starts with a space for the same reason.
    const auto titleWith = [&](int rank) {
        rival.m_rank = rank;
        game.wait(0.1);
        return boxOf(fmt::format("Rank {} ", rank));
    };
    const std::optional<rt::Rect> short_ = titleWith(4);
    const std::optional<rt::Rect> fitting = titleWith(99'999);
    // This rank is measured last and stays in place, so the name and the points below are read
    // beside the longest title.
    const std::optional<rt::Rect> longest = titleWith(2'147'483'647);
    const std::optional<rt::Rect> name = boxOf(" Maximilian Grand");
    const std::optional<rt::Rect> points = boxOf(fmt::format("Point {}", rival.m_points));
    ASSERT_TRUE(short_ && fitting && longest && name && points);
    EXPECT_FLOAT_EQ(fitting->height, short_->height);
    EXPECT_LT(longest->height, short_->height);
    // The title shrinks towards its left edge, which therefore must not move.
    EXPECT_NEAR(longest->x, short_->x, 0.01f);
    EXPECT_LT(name->x + name->width, points->x);
}

TEST_F(Arena, ARankGetsItsRowOfTheRewardsOrElseTheLast) {
    const VXExcel& rewards = tables().m_worldBossReward;
    // The pairs stand at the edges of the rows: 3 ends row 1, 4 begins row 2, and 100 still lies
    // before the open row that starts at 101. Rank 0 must not slip into the first row but gets the
    // last, as 50,000 does.
    const std::pair<int, int> rows[] = {{1, 0}, {3, 1}, {4, 2}, {100, 4}, {0, 5}, {50'000, 5}};
    for (const auto& [rank, row] : rows)
        EXPECT_EQ(rankingReward::claimableRow(rewards, rank, Stamp::WorldBossRankingReward), row) << rank;
    EXPECT_EQ(rankingReward::ranksText(rewards, 0), "1");
    EXPECT_EQ(rankingReward::ranksText(rewards, 1), "2 ~ 3");
    EXPECT_EQ(rankingReward::ranksText(rewards, 5), "101 ~ ");
}

TEST_F(Arena, TheWeeklyClosingClearsTheBestDamageAndPaysNoReward) {
    lobbyMain().setState(LobbyMenu::WorldBoss);
    skip(untilClosing);
    // Written after the clock has moved, so the clearing seen below cannot come from the skip but
    // has to follow the press.
    userData().set(UserStat::BestWorldBossDamage, 5000);
    lobbyRoot().m_lobbyWorldBoss->doButtonBattleStart();
    confirmPopup();
    EXPECT_TRUE(isNormalStage());
    EXPECT_EQ(stat(UserStat::BestWorldBossDamage), 0);

    lobbyMain().doShowWorldbossRanking();
    game.wait(1);
    ASSERT_TRUE(game.tap("Rewards"));
    EXPECT_THAT(popup().m_message, HasSubstr("counting"));
    confirmPopup();
    // The list still shows every row of the reward table, but without a button to claim one.
    EXPECT_EQ(lobbyMain().m_popupList.count, tables().m_worldBossReward.m_rows);
    EXPECT_FALSE(game.tap("Claim"));
}

TEST_F(Arena, TheSubwayStopsAtItsEndsAndItsTicketsGoBackToThree) {
    LobbySubway& subway = *lobbyRoot().m_lobbySubway;
    const int levels = userData().m_subway->levelCount();
    lobbyMain().setState(LobbyMenu::Subway);
    // Going back at the first stop does nothing, and of two presses forward that are one frame
    // apart only one counts, so stop 1 is selected.
    subway.doButtonPrevStrage();
    subway.doButtonNextStage();
    game.step();
    subway.doButtonNextStage();
    game.wait(1);
    EXPECT_EQ(subway.m_selected, 1);
    subway.doButtonBattleStart();
    // The start at this stop must not count towards the daily quest.
    EXPECT_EQ(userData().m_dailyQuests[static_cast<int>(eDailyQuestType::Subway)].m_progress, 0);

    userData().set(UserStat::SubwayLevel, levels);
    // init has to run again for the screen to take up the new level. One press further must then
    // stay on the last index, levels - 1.
    subway.init();
    subway.doButtonNextStage();
    game.wait(1);
    EXPECT_EQ(subway.m_selected, levels - 1);

    // Five is more than the daily three, so the test shows that the new day sets the tickets and
    // does not merely top them up.
    userData().set(UserStat::SubwayTickets, 5);
    skip(8 * hour);
    EXPECT_EQ(stat(UserStat::SubwayTickets), 3);

    // Without level data a start must not cost a ticket.
    userData().m_subway->releaseLevelData();
    subway.init();
    game.step();
    subway.doButtonBattleStart();
    EXPECT_EQ(stat(UserStat::SubwayTickets), 3);
}

} // namespace
