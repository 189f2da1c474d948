/*
 * Plays the started game through its squads, posts, returns, costumes and world map, then checks
 * wallets and stats. State is mostly put in place directly, by moving a start time back or writing
 * a stage, and the action then goes through the same screen methods as the buttons. Many cases
 * reload before they check, so that they see what was saved and not what was merely in memory.
 * Menus are entered through the lobby, and a journey between worlds ends only when the lobby is
 * back. The map's zoom limits are checked at the end on a view of its own, without a running game.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/DataId.h"
#include "Game/data/Notifications.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyCommand.h"
#include "Game/screens/LobbyReturn.h"
#include "Game/screens/LobbyWorldMap.h"
#include "content/tables/reward_account_level.h"
#include "runtime/Services.h"
#include "runtime/device/DesktopDevice.h"
#include "runtime/scene/Scene.h"
#include "tests/flows/Flow.h"

#include <cmath>
#include <optional>

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

constexpr int hour = 3600;

// The helpers look the user data up at each call instead of keeping a reference, so they can be
// used on both sides of a reload.
class Worlds : public test::Flow {
protected:
    void SetUp() override { start(); }

    static VXInteger balance(Wallet wallet) { return userData().wallet(wallet).get(); }
    static DefenceForce& squad(int index) { return *userData().m_squads[index]; }
    // Moves the squad's start into the past instead of running the game's clock, so that hours of
    // earnings are due at once.
    static void ageSquad(int index, int seconds) { squad(index).m_openTime = app::FTAddSec(app::FTGetNow(), -seconds); }

    // Writes the stats straight in, with no battle fought. The best stage is overwritten even by a
    // lower one, and the account level follows from the stage: 9 gives level 1, 250 gives level
    // 26. A case that needs another account level must set it after this call.
    static void reach(int stage) {
        UserDataManager& user = userData();
        user.set(UserStat::Chapter, chapterOf(stage));
        user.set(UserStat::Stage, stageOf(stage));
        user.set(UserStat::BestStage, stage);
        user.set(UserStat::AccountLevel, stage / 10 + 1);
    }

    // Forgets all that was not saved, as a crash would.
    static void reload() {
        GameManager::Instance()->releaseGameRes();
        userData().init();
    }

    // Passes through the lab first, so that the wanted menu is entered as a change even if it was
    // already showing.
    void enter(LobbyMenu menu) {
        lobbyMain().setState(LobbyMenu::ZombieLab);
        lobbyMain().setState(menu);
        game.wait(1);
    }

    // Opens the world by its flag, so no keys are spent. The assertions return from this helper
    // only; a caller goes on after a failure here.
    void travelTo(int world) {
        userData().m_worlds->m_zones[world].open = true;
        enter(LobbyMenu::WorldMap);
        lobbyRoot().m_lobbyWorldMap->doButtonZoneChange(world);
        ASSERT_TRUE(until(isInLobby));
        game.wait(1);
        ASSERT_EQ(currentWorld(), world);
    }
};

// Three hours less a minute pay 2 hours and leave 3540 s on the clock. An hour and a minute,
// tripled, pay 3 hours but still keep just the 60 s. After 30 hours the pay stops at 8 hours and
// the clock restarts from zero, so the odd 900 s are lost.
TEST_F(Worlds, CollectingPaysWholeHoursAndKeepsTheRestOfOneUnlessTheSquadWasFull) {
    const struct {
        int seconds;
        bool tripled;
        int hoursPaid;
        int secondsKept;
    } cases[] = {{3 * hour - 60, false, 2, hour - 60}, {hour + 60, true, 3, 60}, {30 * hour + 900, false, 8, 0}};
    enter(LobbyMenu::Deploy);
    for (const auto& each : cases) {
        // Gold from the earlier cases stays in the wallet, so each case measures its own
        // difference.
        const VXInteger before = balance(Wallet::Gold);
        ageSquad(0, each.seconds);
        lobbyRoot().m_lobbyCommand->doButtonGetGoldDefenceForce(squad(0), each.tripled);
        reload();
        EXPECT_EQ(balance(Wallet::Gold) - before, squad(0).get(SquadStat::GoldPerHour) * each.hoursPaid);
        // No game time is run between the ageing and this check, so the seconds kept can be
        // compared exactly.
        EXPECT_EQ(gametime::secondsSince(squad(0).m_openTime), each.secondsKept);
    }
}

// Squad 2 is aged like the others but not opened, so its two hours must not show up in the sum.
TEST_F(Worlds, CollectAllPaysEveryOpenSquadOnce) {
    enter(LobbyMenu::Deploy);
    squad(1).set(SquadStat::Open, 1);
    for (int index : {0, 1, 2})
        ageSquad(index, 2 * hour);
    const VXInteger due =
        balance(Wallet::Gold) + (squad(0).get(SquadStat::GoldPerHour) + squad(1).get(SquadStat::GoldPerHour)) * 2;
    lobbyRoot().m_lobbyCommand->doButtonGetAllGold(false);
    // The first call has used up the whole hours, so a second one straight after it must add
    // nothing.
    lobbyRoot().m_lobbyCommand->doButtonGetAllGold(false);
    reload();
    EXPECT_EQ(balance(Wallet::Gold), due);
    EXPECT_EQ(userData().m_squadGold, 0);
}

// The refused case comes first: a reminder left by the allowed one would otherwise still be found
// when none may be set.
TEST_F(Worlds, CollectingSetsAReminderOnlyWithNotificationsOn) {
    // The cast throws if the device is of another type. The reference stays bound to the device's
    // own collection, so it shows reminders set later in the loop.
    const auto& reminders = dynamic_cast<rt::DesktopDevice&>(rt::device()).notifications();
    enter(LobbyMenu::Deploy);
    for (const bool allowed : {false, true}) {
        userData().m_options.pushNotification = allowed;
        ageSquad(0, hour);
        lobbyRoot().m_lobbyCommand->doButtonGetAllGold(false);
        ASSERT_EQ(reminders.contains(notification::deployGold), allowed);
    }
    // The last pass had notifications on and asserted the entry, so the lookup finds it. The delay
    // may be up to a minute off twelve hours.
    EXPECT_NEAR(reminders.at(notification::deployGold).delay.count(), 12 * hour, 60);
}

// The first try has the jewels but not the level and must cost nothing. At stage 10 the same
// purchase takes exactly the price. Squad 2 is then tried with an empty wallet and stays closed.
// The reload follows at once, while the post is still being built.
TEST_F(Worlds, APostTakesItsLevelAndItsJewelsAndSurvivesACrashDuringConstruction) {
    const VXInteger price = squad(1).get(SquadStat::JewelPrice);
    userData().addJewel(price);
    LobbyCommand::doButtonOpenDefenceForce(squad(1));
    EXPECT_EQ(balance(Wallet::Jewel), price);

    reach(10);
    LobbyCommand::doButtonOpenDefenceForce(squad(1));
    reach(20);
    LobbyCommand::doButtonOpenDefenceForce(squad(2));
    reload();
    EXPECT_EQ(balance(Wallet::Jewel), 0);
    EXPECT_TRUE(squad(1).isOpen());
    EXPECT_FALSE(squad(2).isOpen());
}

// Progress is weighed against that of the last return: stage 50 after 200 gives 25 percent, and
// 200 after 200 gives 100. Beyond that it is not a plain ratio, as 350 after 200 gives 200 percent
// and not 175.
TEST_F(Worlds, AReturnPaysByProgressSinceTheLastAndByWorld) {
    const struct {
        int stage, last, percent;
    } cases[] = {{30, 0, 129}, {50, 200, 25}, {200, 200, 100}, {350, 200, 200}};
    for (const auto& each : cases) {
        reach(each.stage);
        userData().set(UserStat::ReturnProgress, each.last);
        EXPECT_EQ(ReturnOffer::of(userData(), 0).percent, each.percent) << each.stage;
    }

    // The loop has left stage 350 and a last progress of 200 behind, and the offers below are all
    // worked out from these.
    const auto rewardsIn = [](int world) { return ReturnOffer::of(userData(), world).rewards; };
    const VXInteger stones = rewardsIn(0)[1].amount;
    EXPECT_GT(stones, 0);
    // The shares below are whole-number divisions. With a multiple of ten they come out exact, for
    // instance 15 and 60 from 50 stones, so rounding cannot blur the comparison.
    EXPECT_EQ(stones % 10, 0);
    using testing::_;
    // The first world gives its main stone and three tenths as many of the other kind. The later
    // worlds give one kind only, at twelve tenths, and so have one reward fewer.
    EXPECT_THAT(rewardsIn(0),
                ElementsAre(_, FieldsAre(item::zombieStone, _), _, FieldsAre(item::unitStone, stones * 3 / 10)));
    EXPECT_THAT(rewardsIn(1), ElementsAre(_, FieldsAre(item::unitStone, stones * 12 / 10), _));
    EXPECT_THAT(rewardsIn(2), ElementsAre(_, FieldsAre(item::zombieStone, stones * 12 / 10), _));
    userData().set(UserStat::ReturnArea, ReturnArea::Camp);
    EXPECT_EQ(rewardsIn(0)[1].item, item::unitStone);
}

TEST_F(Worlds, ResearchRaisesAReturnsSapphiresAndItsRestartStage) {
    reach(250);
    // Kept by value before any research, so that it can be compared with the offer made
    // afterwards.
    const ReturnOffer plain = ReturnOffer::of(userData(), 0);
    EXPECT_EQ(plain.restartStage(userData()), 0);
    for (const LabResearch which :
         {LabResearch::ReturnShare, LabResearch::ReturnStages, LabResearch::ReturnSapphires}) {
        LabInfo& research = userData().m_labResearch[static_cast<int>(which)];
        research.set(ResearchStat::Level, 1);
        research.calBaseStat();
    }
    // With the three researches at level 1, a return from stage 250 restarts at 25 + 2 = 27
    // instead of 0. The first reward grows by a tenth, while the third must stay as it was.
    const ReturnOffer studied = ReturnOffer::of(userData(), 0);
    EXPECT_EQ(studied.restartStage(userData()), 250 / 10 + 2);
    EXPECT_EQ(studied.rewards[0].amount, plain.rewards[0].amount * 11 / 10);
    EXPECT_EQ(studied.rewards[2].amount, plain.rewards[2].amount);
}

// Both worlds stand at stage 9, so a return that reset the wrong one would show.
TEST_F(Worlds, AReturnInALaterWorldAsksForNoRoadAndLeavesTheFirstWorldAlone) {
    reach(9);
    travelTo(2);
    reach(9);
    // The last return is put a day back, so that the waiting time does not stand in the way of
    // this one.
    userData().stamp(Stamp::Return) = gametime::dayAgo();
    enter(LobbyMenu::Return);
    const VXInteger stones = ReturnOffer::of(userData(), 2).rewards[1].amount;
    ASSERT_GT(stones, 0);
    ASSERT_TRUE(game.tap("Return"));
    ASSERT_TRUE(untilPopup());
    game.wait(0.5);
    ASSERT_TRUE(game.tap("Yes"));
    // The stage falling to zero is the sign that the return has gone through; the journey back
    // must not start earlier.
    ASSERT_TRUE(until([] { return userData().currentStage() == 0; }));
    game.wait(1);

    travelTo(0);
    reload();
    EXPECT_EQ(userData().currentStage(), 9);
    EXPECT_EQ(balance(Wallet::ZombieStone), stones);
    EXPECT_EQ(balance(Wallet::UnitStone), 0);
}

class Return : public Worlds, public testing::WithParamInterface<bool> {};

TEST_P(Return, PaysItsRewardsAndKeepsWalletsAndTheBestStage) {
    const bool doubled = GetParam();
    reach(250);
    userData().addJewel(1000);
    userData().addGold(777);
    userData().stamp(Stamp::Return) = gametime::dayAgo();
    lobbyMain().doButtonShowReturnMenu();
    // Offer and price are read before the return, which resets the stage that the offer is worked
    // out from. The offer is also older than the choice of Camp below: the rewards paid must match
    // the area in force until then.
    const ReturnOffer offer = ReturnOffer::of(userData(), 0);
    const int price = doubled ? LobbyReturn::getJewelRetunPrice() : 0;
    lobbyRoot().m_lobbyReturn->doButtonSelectArea(ReturnArea::Camp);
    if (doubled)
        lobbyRoot().m_lobbyReturn->doButtonReturnJewelOk();
    else
        lobbyRoot().m_lobbyReturn->doButtonReturnOk();

    reload();
    // Balances are compared with the amounts themselves, not with a difference, so these wallets
    // must start empty and no two rewards may share one.
    for (const ReturnOffer::Reward& reward : offer.rewards)
        EXPECT_EQ(balance(*UserDataManager::walletOf(reward.item)), reward.amount * (doubled ? 2 : 1));
    EXPECT_EQ(balance(Wallet::Jewel), 1000 - price);
    EXPECT_EQ(balance(Wallet::Gold), 777);
    EXPECT_EQ(userData().currentStage(), 0);
    EXPECT_EQ(userData().bestStage(), 250);
    EXPECT_EQ(userData().getInt(UserStat::ReturnProgress), 250);
    EXPECT_EQ(userData().getInt(UserStat::ReturnArea), static_cast<int>(ReturnArea::Camp));
    EXPECT_GT(userData().getRemainTime(Stamp::Return), 0);
}

INSTANTIATE_TEST_SUITE_P(PlainAndDoubled, Return, testing::Bool());

// The map starts close up; two fingers that come together zoom it out as far as it goes.
TEST_F(Worlds, TheMapsLevelBadgeStaysByItsIslandWhenTheMapIsZoomedOut) {
    constexpr float cheerSeconds = 8;
    constexpr float badgeReach = 200; // from the middle of the island's name
    reach(25);
    enter(LobbyMenu::WorldMap);
    game.wait(cheerSeconds);
    LobbyWorldMap& map = *lobbyRoot().m_lobbyWorldMap;
    map.touchPressEvent(60, 640, 0);
    map.touchPressEvent(660, 640, 1);
    // The fingers start 600 apart and close in by 50 a step, ending at 310 and 410, only 100
    // apart. A game step after each pair of moves lets the map follow the pinch gradually.
    for (int step = 1; step <= 10; ++step) {
        map.touchMoveEvent(60 + step * 25.0f, 640, 0);
        map.touchMoveEvent(660 - step * 25.0f, 640, 1);
        game.step();
    }
    map.touchReleaseEvent(0, 0, 0);
    game.wait(3);

    // A zone whose account level is still zero shows as level 1.
    const std::string level = std::to_string(std::max(userData().m_worlds->m_zones[0].progress.accountLevel, 1));
    const auto middle = [](const rt::Rect& box) { return rt::Vec2{box.x + box.width / 2, box.y + box.height / 2}; };
    const auto texts = rt::scene().visibleTexts();
    const auto name = std::ranges::find(texts, "Homestead", &rt::Scene::VisibleText::text);
    ASSERT_NE(name, texts.end());
    const rt::Vec2 island = middle(name->box);
    // The same digits may stand elsewhere on the screen, so a match counts only if its middle is
    // near that of the island's name.
    EXPECT_TRUE(std::ranges::any_of(texts, [&](const rt::Scene::VisibleText& text) {
        const rt::Vec2 at = middle(text.box);
        return text.text == level && std::hypot(at.x - island.x, at.y - island.y) < badgeReach;
    }));
}

// All rewards but the last row's count as taken. The first claim pays that row; the second finds
// no row left and must neither pay nor raise the count past the number of rows.
TEST_F(Worlds, LevelRewardsEndWithTheTable) {
    constexpr int last = table::rewardAccountLevel::rowCount - 1;
    const VXExcel rows(table::rewardAccountLevel::name);
    reach(lastStageIndex);
    // Has to come after reach, which sets an account level of its own.
    userData().set(UserStat::AccountLevel, rows.getInt(last, table::rewardAccountLevel::level));
    userData().set(UserStat::AccountRewardsTaken, last);
    lobbyMain().doButtonShowReturnMenu();
    lobbyRoot().m_lobbyReturn->doButtonGetLevelReward();
    lobbyRoot().m_lobbyReturn->doButtonGetLevelReward();
    EXPECT_FALSE(userData().m_notices.accountReward);

    reload();
    EXPECT_EQ(userData().getInt(UserStat::AccountRewardsTaken), last + 1);
    EXPECT_EQ(balance(*UserDataManager::walletOf(rows.getInt(last, table::rewardAccountLevel::item))),
              rows.getInt(last, table::rewardAccountLevel::amount));
}

TEST_F(Worlds, ACostumeLastsLongerForJewelsThanForAnAd) {
    // A copy, so that its prices and hours do not depend on the user data that the reloads below
    // set up afresh.
    const CostumeInfo costume = userData().m_costumes[1];
    LobbyReturn& screen = *lobbyRoot().m_lobbyReturn;
    screen.doButtonSelectCostume(1);
    // There are no jewels yet, so the purchase must be refused and leave no costume on.
    screen.doChangeCostume();
    EXPECT_EQ(userData().wornCostume(), Costume::None);

    screen.doAdChangeCostume();
    reload();
    EXPECT_EQ(userData().getRemainTime(Stamp::CostumeStart), costume.adHours * hour);

    // One jewel over the price shows at the end that the price was taken exactly once.
    userData().addJewel(costume.jewelPrice + 1);
    screen.doChangeCostume();
    reload();
    EXPECT_EQ(userData().getRemainTime(Stamp::CostumeStart), costume.boughtHours * hour);
    EXPECT_EQ(userData().mainHero()->getInt(UnitStat::Look), costume.look);
    EXPECT_EQ(balance(Wallet::Jewel), 1);
}

TEST_F(Worlds, WithoutAdsACostumeCountsTowardsFeverOnlyOnceItHasRunDown) {
    LobbyReturn& screen = *lobbyRoot().m_lobbyReturn;
    // Clears the count before the ad, so the result tells whether this one ad counted, whatever
    // came before.
    const auto countsAfterAd = [&] {
        userData().set(UserStat::FeverCount, 0);
        screen.doAdChangeCostume();
        return userData().getInt(UserStat::FeverCount) == 1;
    };
    EXPECT_TRUE(countsAfterAd());
    EXPECT_TRUE(countsAfterAd());
    userData().set(UserStat::AdsRemoved, 1);
    // No game time has passed since the last ad, so the costume's clock is still full and there is
    // nothing to top up. After two seconds it is no longer full, and an ad counts again.
    EXPECT_FALSE(countsAfterAd());
    game.wait(2);
    EXPECT_TRUE(countsAfterAd());
}

TEST_F(Worlds, KeysAreGrantedOnceAndOpenOneWorld) {
    LobbyWorldMap& map = *lobbyRoot().m_lobbyWorldMap;
    userData().m_worlds->m_goldenKeyRewardGiven = false;
    // Grants five keys more than the second world costs. Opening that world leaves 5, which must
    // not be enough to open the third.
    map.doButtonGiveGoldenReward(userData().m_worlds->m_zones[1].keyPrice + 5);
    reload();
    EXPECT_TRUE(userData().m_worlds->m_goldenKeyRewardGiven);
    map.doButtonZoneOpen(1);
    map.doButtonZoneOpen(2);
    reload();
    EXPECT_EQ(balance(Wallet::GoldenKey), 5);
    EXPECT_TRUE(userData().m_worlds->m_zones[1].open);
    EXPECT_FALSE(userData().m_worlds->m_zones[2].open);
}

TEST_F(Worlds, WalletsTravelAndEachWorldKeepsItsProgress) {
    constexpr int bestStages[] = {40, 21, 12};
    userData().addJewel(1234);
    userData().addSerum(56);
    userData().set(UserStat::AdsRemoved, 1);
    // Progress is written just before leaving, so the journey itself has to put it aside for the
    // world left behind and start the next one from zero. The second loop then visits the worlds
    // again and must find each one's own stage.
    for (int world : {0, 1, 2}) {
        EXPECT_EQ(userData().bestStage(), 0);
        reach(bestStages[world]);
        userData().set(UserStat::BookingRewardGiven, 1);
        travelTo((world + 1) % worldCount);
    }
    for (int world : {1, 2, 0}) {
        travelTo(world);
        EXPECT_EQ(userData().bestStage(), bestStages[world]);
        EXPECT_EQ(userData().currentStage(), bestStages[world]);
    }
    reload();
    EXPECT_EQ(balance(Wallet::Jewel), 1234);
    EXPECT_EQ(balance(Wallet::Serum), 56);
    EXPECT_EQ(userData().getInt(UserStat::AdsRemoved), 1);
}

TEST_F(Worlds, TheMapLeavesASubwayFightAloneAndAWorldPaysForTimeAway) {
    travelTo(1);
    game.away(hour);
    // A fight in another mode is under way when the map opens; opening it must not replace that
    // fight.
    GameManager::Instance()->startBattle(BattleMode::Subway);
    enter(LobbyMenu::WorldMap);
    EXPECT_EQ(GameManager::Instance()->m_stageInfo.m_mode, BattleMode::Subway);
    travelTo(0);
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::OfflineReward);
}

// Fingers 300 apart spread to 900, three times as far, yet the zoom stops at 1.5. Closed to 10
// apart, it stops at 0.7, where the map is 728 by 1246 and still just covers the view of 720 by
// 1237.
TEST(MapView, ZoomsWithinItsLimitsAndAlwaysCoversTheView) {
    const struct { float spread, zoom; } cases[] = {{600, 1.5f}, {-290, 0.7f}};
    for (const auto& each : cases) {
        MapView view({0, 43, 720, 1237}, {-520, -890, 1040, 1780});
        view.press({0, 0}, 0);
        view.press({300, 0}, 1);
        view.move({300 + each.spread, 0}, 1);
        view.move({300 + each.spread, 0}, 1);
        view.release();
        view.move({2000, 2000}, 0);
        // Ten seconds' worth of frames let the view come to rest before it is measured.
        for (int frame = 0; frame < 300; ++frame)
            view.advance(1.0f / 30);
        EXPECT_NEAR(view.zoom(), each.zoom, 0.01);
        // The map reaches 520 to the left of its origin and 890 above it, both scaled by the zoom.
        // Its left and top edges may not lie inside the view, which begins at 0 and 43.
        EXPECT_LE(view.origin().x - 520 * view.zoom(), 0.01);
        EXPECT_LE(view.origin().y - 890 * view.zoom(), 43.01);
    }
}

} // namespace
