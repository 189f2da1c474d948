/*
 * Plays through the lobby's popups: time away, quests, boosts, jumps, gifts, offers, power save
 * and options. A test usually sets the user data up, opens a popup by its handler or a tap,
 * presses its buttons by label or by point, and compares the wallet or the progress. Rewards are
 * often checked after reload, which throws away unsaved changes and starts again, so that a
 * payment counts only if it was stored. Several tests hold the battle in a state of their choice,
 * because some rewards and jumps wait for it.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/data/Options.h"
#include "Game/data/Ratio.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyZombieLab.h"
#include "content/tables/base_data.h"
#include "runtime/ContentMisses.h"
#include "runtime/MemberOf.h"
#include "tests/flows/Flow.h"

namespace {

class LobbyPopups : public test::Flow {
protected:
    static constexpr rt::Vec2 boostButton{660, 300};
    static constexpr rt::Vec2 jumpButton{540, 300};
    // The button in the first row of a quest list; the rows below it follow in steps of 118.
    static constexpr rt::Vec2 firstListButton{588, 230};
    static constexpr rt::Vec2 posterClose{656, 188};

    void SetUp() override { start(); }
    // Runs after each test here, so content that could not be found fails a test even if its own
    // checks passed.
    void TearDown() override { EXPECT_EQ(rt::contentMisses().count(), 0); }

    static std::int64_t held(Wallet wallet) { return userData().wallet(wallet).get().getInt64(); }
    // The pause lets a popup that has just opened or changed settle before the tap. A label that
    // cannot be tapped is reported as a failure.
    void press(std::string_view text) {
        game.wait(0.5);
        ASSERT_TRUE(game.tap(text)) << text;
    }
    // Unlike the form above, this one does not check that the tap hit anything. Tests use that to
    // press a button again that should no longer pay.
    void press(rt::Vec2 point) {
        game.wait(0.5);
        game.tap(point);
    }
    void untilClosed() {
        ASSERT_TRUE(until([] { return lobbyMain().popup() == LobbyPopup::None; }));
    }
    // With every tutorial behind the player.
    void reach(int bestStage) {
        // Changes the best stage but not the current one: after reach(100) the battle is still at
        // stage 0, as AJumpWaitsWhileTheBattleLoads shows.
        for (const UserStat open : {UserStat::BattleBoostOpen, UserStat::MergeBoostOpen, UserStat::SubwayOpen,
                                    UserStat::WorldBossOpen, UserStat::RecruitOpen, UserStat::HeroBattleOpen})
            userData().set(open, 1);
        userData().set(UserStat::BestStage, bestStage);
        game.wait(0.5);
    }
    // Loses whatever has not been saved.
    void reload() {
        // Saving has to stop before the return to the title, or leaving could store the very
        // changes that this is meant to lose.
        userData().suspendSaving();
        lobbyRoot().returnToTitle(true);
        start();
    }
};

TEST_F(LobbyPopups, AnAdDoublesTimeAwayEvenIfTheNormalButtonFollowsIt) {
    reach(250);
    game.away(3 * app::secondsPerDay);
    game.wait(0.5);
    const OfflineResult result = userData().m_offline;
    ASSERT_EQ(result.level, 3);

    // With the battle held still the ad's payment stays pending. The back key in that time must
    // neither close the popup nor settle it with the plain reward.
    gameManager().setState(BattleState::Still);
    lobbyMain().doADGetOffLineReward();
    game.back();
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::OfflineReward);
    // Read after the ad but before the battle goes on, so the difference below holds the whole
    // payment and shows that nothing was paid earlier.
    const std::int64_t before = held(Wallet::Gold);
    gameManager().setState(BattleState::Playing);
    untilClosed();

    EXPECT_EQ(held(Wallet::Gold) - before, result.gold.getInt64() * 2);
    EXPECT_EQ(lobbyRoot().m_specialRewards.list().back().amount, 6);
    EXPECT_EQ(userData().getInt(UserStat::FeverCount), 1);
    reload();
    EXPECT_EQ(userData().currentStage(), 250);
    EXPECT_GE(held(Wallet::Gold), result.gold.getInt64() * 2);
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::None);
}

TEST_F(LobbyPopups, TimeAwayPaysTwoStagesAMinuteFromSixMinutesToTwelveHoursAndOnlyOnce) {
    struct Absence {
        int minutes = 0;
        int stages = 0;
        std::size_t kindsOfReward = 0;
    };
    // The paid absences add up to 12 + 1440 + 1440 = 2892 stages, which stays below the best
    // stage.
    reach(5000);
    // Two stages a minute make 12 in six minutes and 1440 in the 720 minutes of twelve hours. Five
    // minutes are too short to pay, and three days, which would make 8640, stop at 1440 too but
    // bring a second kind of reward.
    for (const Absence& absence : {Absence{5, 0, 0}, {6, 12, 1}, {12 * 60, 1440, 1}, {3 * 24 * 60, 1440, 2}}) {
        SCOPED_TRACE(absence.minutes);
        gameManager().setState(BattleState::Still);
        // Time away counts from this stamp, so it is moved to now to keep the rounds apart.
        userData().stamp(Stamp::LastProgress) = app::FTGetNow();
        const int from = userData().currentStage();
        VXInteger won;
        // Summed before the reward is collected, since that moves the current stage. The stage
        // reached at the end is not paid: 12 stages from 0 pay 0 to 11.
        for (int stage = from; stage < from + absence.stages; ++stage)
            won += tables().stageGold(stage);
        // The zone's factor is applied once to the whole sum; stage by stage it could round
        // differently.
        const std::int64_t gold =
            held(Wallet::Gold) + applyRatio(won, userData().m_worlds->currentZone().goldFactor).getInt64();

        game.away(absence.minutes * app::secondsPerMinute);
        ASSERT_EQ(lobbyMain().popup() == LobbyPopup::OfflineReward, absence.stages > 0);
        if (absence.stages == 0)
            continue;
        press("Collect");
        gameManager().setState(BattleState::Playing);
        untilClosed();
        EXPECT_EQ(lobbyRoot().m_specialRewards.list().size(), absence.kindsOfReward);
        reload();
        EXPECT_EQ(lobbyMain().popup(), LobbyPopup::None);
        EXPECT_EQ(held(Wallet::Gold), gold);
        EXPECT_EQ(userData().currentStage(), from + absence.stages);
    }
}

TEST_F(LobbyPopups, MidnightRenewsTheDailyQuestsAndTheGiftOfTheDay) {
    // The result tells whether the gift of the day could be claimed. The quest's button is pressed
    // without a check, so a test has to look at the quest or the jewels itself.
    const auto claimBoth = [&] {
        lobbyMain().doShowDailyQuest();
        press(firstListButton);
        lobbyMain().doShowReward7Days();
        game.wait(0.5);
        return game.tap("Claim");
    };
    const auto firstQuest = []() -> QuestInfo& { return userData().m_dailyQuests.front(); };
    const auto now = app::wallTime(app::FTGetNow());
    // Moves the clock to 23:58 of the same day: from 14:20 that is 9 hours and 38 minutes. A
    // minute of 59 makes the second part -1, which still ends at 23:58.
    game.away((23 - now.hour) * app::secondsPerHour + (58 - now.minute) * app::secondsPerMinute);
    press("Collect");
    untilClosed();
    firstQuest().m_progress = firstQuest().m_goal;
    EXPECT_TRUE(claimBoth());
    reload();
    // Taken after the first claims, so that the second round has to leave the jewels as they are.
    const std::int64_t jewels = held(Wallet::Jewel);
    EXPECT_TRUE(firstQuest().m_claimed);
    EXPECT_FALSE(claimBoth());
    EXPECT_EQ(held(Wallet::Jewel), jewels);

    lobbyMain().doShowDailyQuest();
    // Three minutes from 23:58 pass midnight, yet stay under the six minutes from which time away
    // opens a popup of its own.
    game.away(3 * app::secondsPerMinute);
    ASSERT_TRUE(until([&] { return !firstQuest().m_claimed; }));
    EXPECT_FALSE(firstQuest().isComplete());
    EXPECT_TRUE(claimBoth());
    EXPECT_EQ(userData().getInt(UserStat::SevenDayRewardsTaken), 2);
}

TEST_F(LobbyPopups, TheThirdAdInARowTriplesTheSpeed) {
    press(boostButton);
    EXPECT_TRUE(popup().m_visible) << "locked";
    confirmPopup();

    reach(10);
    press(boostButton);
    for (const BattleSpeed speed : {BattleSpeed::Fast, BattleSpeed::Fast, BattleSpeed::Fastest}) {
        // The time left keeps running down, so a rise above the value from just before the press
        // is the sign that the ad has paid.
        const float before = userData().m_battleBoost.remaining;
        press("Watch ad");
        ASSERT_TRUE(until([&] { return userData().m_battleBoost.remaining > before; }));
        EXPECT_EQ(inGameUI().m_speedLevel, speed);
    }
    EXPECT_TRUE(userData().m_zombieLab->m_fever.on);
    untilClosed();
}

TEST_F(LobbyPopups, JewelsBuyTheFastestSpeedUpToTheLongestTime) {
    const int price = tables().baseData(table::baseData::speedBoostJewels);
    reach(10);
    // One jewel short: the price leads to a question that can be answered with No, and no boost
    // may start.
    userData().wallet(Wallet::Jewel).set(price - 1);
    press(boostButton);
    press(std::to_string(price));
    press("No");
    EXPECT_FALSE(userData().m_battleBoost.on);

    userData().wallet(Wallet::Jewel).set(price + 1);
    // One purchase is worth twice the longest time, so the limit must cut it. The check is for at
    // most that time because the boost runs on meanwhile.
    userData().m_remote.battleJewelSeconds = userData().m_remote.maxBattleAdSeconds * 2;
    press(std::to_string(price));
    press("Yes");
    game.wait(0.5);
    reload();
    EXPECT_EQ(held(Wallet::Jewel), 1);
    EXPECT_EQ(inGameUI().m_speedLevel, BattleSpeed::Fastest);
    EXPECT_LE(userData().m_battleBoost.remaining, userData().m_remote.maxBattleAdSeconds);
}

TEST_F(LobbyPopups, AJumpPaysTheSkippedStagesAndChangesTheMap) {
    reach(1000);
    const int charges = userData().getInt(UserStat::StageJumps);
    const std::string firstMap = gameManager().m_stageInfo.mapName();
    std::int64_t gold = 0;
    // With a best stage of 1000 a jump covers 150 stages: from 0 to 150 and on to 300.
    for (const int target : {150, 300}) {
        // The jump before may still be loading its stage, and a jump waits until the battle plays.
        ASSERT_TRUE(until([] { return gameManager().isPlaying(); }));
        // Adds up the gold from the current stage up to the one before the target, and has to run
        // before the jump moves the current stage.
        for (int stage = userData().currentStage(); stage < target; ++stage)
            gold += tables().stageGold(stage);
        press(jumpButton);
        press("Jump!");
        untilClosed();
        EXPECT_EQ(userData().currentStage(), target);
        // Within the first chapter the jump lands on another map and the old map's animation is
        // gone from the graphics. Beyond it the battle is still loading when the popup closes.
        if (target < stagesPerChapter) {
            ASSERT_NE(gameManager().m_stageInfo.mapName(), firstMap);
            EXPECT_EQ(VXGraphics::Instance()->findAnimation(firstMap), nullptr);
        } else {
            EXPECT_EQ(gameManager().state(), BattleState::Loading);
        }
    }
    reload();
    EXPECT_EQ(held(Wallet::Gold), gold);
    EXPECT_EQ(userData().getInt(UserStat::StageJumps), charges - 2);
}

TEST_F(LobbyPopups, AJumpWaitsWhileTheBattleLoads) {
    reach(100);
    lobbyMain().doShowAdMBattleJump();
    // Puts the battle into loading before the jump is asked for. The jump is kept, not dropped:
    // the stage is still 0 a step later and 15 once the popup has closed.
    gameManager().startCurrentStage();
    lobbyMain().doAdJumpBattle();
    game.step();
    EXPECT_EQ(userData().currentStage(), 0);
    untilClosed();
    EXPECT_EQ(userData().currentStage(), 15);
}

TEST_F(LobbyPopups, TheFirstWeekHasTwoUnitsOfItsOwnAndThenStartsAgain) {
    userData().set(UserStat::FirstSevenDaySpecial, 1);
    userData().set(UserStat::SecondSevenDaySpecial, 1);
    lobbyMain().doShowReward7Days();
    std::vector<int> gifts;
    for (int day = 0; day < 7; ++day) {
        // Puts the last gift a day back, which makes the next one due without moving the clock.
        userData().stamp(Stamp::SevenDayReward) = gametime::dayAgo();
        press("Claim");
        gifts.push_back(lobbyRoot().m_buyRewards.list().front().id);
        // The stamp is fresh again after a claim, so a second gift on the same day is not on
        // offer.
        EXPECT_FALSE(game.tap("Claim"));
    }
    // The list counts from 0, so these are the gifts of the third and the seventh day.
    EXPECT_EQ(gifts[2], 1037);
    EXPECT_EQ(gifts[6], 1051);
    // A further request right after the seventh gift must not count as a new one: all three values
    // stay at 0, ready for the next week.
    lobbyMain().doButtonGetReward7Days(7);
    reload();
    for (const UserStat slot :
         {UserStat::SevenDayRewardsTaken, UserStat::FirstSevenDaySpecial, UserStat::SecondSevenDaySpecial})
        EXPECT_EQ(userData().getInt(slot), 0);
}

TEST_F(LobbyPopups, AMainQuestThatCanBeClaimedComesFirstAndPaysOnce) {
    // Completes just this quest, so the press on the first row below hits it only if the list puts
    // it at the top.
    QuestInfo& quest = userData().m_mainQuests[static_cast<int>(eAchieveType::Chest)];
    const std::int64_t reward = quest.reward().amount.getInt64();
    quest.m_progress = quest.m_previousGoal = quest.m_goal;
    lobbyMain().doShowMainQuest();
    press(firstListButton);
    // After the claim the quest is at its next step, whose goal is not reached, so the same button
    // must pay nothing.
    press(firstListButton);
    reload();
    EXPECT_EQ(held(Wallet::Jewel), reward);
    EXPECT_EQ(userData().m_mainQuests[static_cast<int>(eAchieveType::Chest)].m_step, 1);
}

TEST_F(LobbyPopups, SixDailyQuestsCompleteTheSeventh) {
    constexpr float rowHeight = 118;
    std::int64_t rewards = 0;
    lobbyMain().doShowDailyQuest();
    press(firstListButton);
    EXPECT_EQ(held(Wallet::Jewel), 0);
    for (QuestInfo& quest : userData().m_dailyQuests) {
        EXPECT_FALSE(userData().m_dailyQuests.back().m_claimed);
        // The last quest completes itself once the six before it are claimed, which is the case
        // when the loop comes to number 7, before its progress is set here.
        EXPECT_EQ(userData().m_dailyQuests.back().isComplete(), quest.m_number == 7);
        quest.m_progress = quest.m_goal;
        rewards += quest.reward().amount.getInt64();
        // The rows keep their places: quest 1 has its button at a height of 230, quest 3 at 230 +
        // 2 * 118 = 466.
        const rt::Vec2 button = firstListButton + rt::Vec2{0, rowHeight * static_cast<float>(quest.m_number - 1)};
        press(button);
        press(button);
    }
    reload();
    EXPECT_EQ(held(Wallet::Jewel), rewards);
}

TEST_F(LobbyPopups, TheGuideIsClaimedStepByStepAndThenStartsAgain) {
    constexpr rt::Vec2 stripButton{368, 579};
    constexpr rt::Vec2 stripToggle{432, 579};
    const auto position = [] { return userData().getInt(UserStat::GuideQuest); };
    const int last = static_cast<int>(userData().m_guideQuests.size()) - 1;
    // Stops short of the last step, which the strip does not claim.
    for (int step = 0; step < last; ++step) {
        ASSERT_EQ(position(), step);
        userData().currentGuideQuest()->m_progress = userData().currentGuideQuest()->m_goal;
        press(stripButton);
    }
    // The handler for a single step must not move past the last one. The button in the popup does
    // that: the position goes back to 0 and one more set counts as done.
    lobbyMain().doButtonGetRewardGuideQuest();
    EXPECT_EQ(position(), last);

    lobbyMain().doShowGuideQuest();
    press(rt::Vec2{574, 918});
    game.back();
    untilClosed();
    // Hides the strip, so the next press on its button must lead nowhere. After the reload the
    // strip is back and the same point leads to a menu.
    press(stripToggle);
    press(stripButton);
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::ZombieLab) << "the strip is hidden";
    reload();
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(userData().getInt(UserStat::GuideSetsDone), 1);

    press(stripButton);
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::Party);
}

TEST_F(LobbyPopups, TheGuideStripLeadsToWhereItsStepIsDone) {
    constexpr rt::Vec2 stripButton{368, 579};
    reach(300);
    for (const auto& [step, menu] : {std::pair{eGuideQuestType::Return, LobbyMenu::Return},
                                     {eGuideQuestType::Enchant, LobbyMenu::Party},
                                     {eGuideQuestType::Subway, LobbyMenu::Subway},
                                     {eGuideQuestType::WorldBoss, LobbyMenu::WorldBoss},
                                     {eGuideQuestType::CollectDeployGold, LobbyMenu::Deploy}}) {
        // Jumps to the step without filling its progress, so that the strip leads to the step's
        // menu instead of claiming a reward.
        userData().set(UserStat::GuideQuest, static_cast<int>(step));
        press(stripButton);
        EXPECT_EQ(lobbyMain().menu(), menu);
        game.wait(1);
        lobbyMain().doButtonShowFooterMenu();
        game.wait(1);
    }
}

TEST_F(LobbyPopups, TheFlyingBonusPaysOnceOrThreefold) {
    FlyBonuses& bonuses = userData().m_flyBonuses;
    // The maximum is not reached itself: 10 to 11 gives 10 each time. The totals add up over the
    // rounds, 10 at first and then 10 + 3 * 10 = 40.
    bonuses.offers = {{.item = item::jewel, .minimum = 10, .maximum = 11, .weight = 100}};
    for (const auto& [button, total] : {std::pair{"Collect", 10}, {"Collect x3", 40}}) {
        bonuses.countdown = 0;
        game.wait(0.5);
        // The bonus moves, so the tap goes to where it is in this frame.
        game.tap(lobbyMain().m_flyingBonus.position);
        press(button);
        untilClosed();
        EXPECT_EQ(held(Wallet::Jewel), total);
        EXPECT_GT(bonuses.countdown, 0);
    }
    // Replaces all of the bonuses, the offers set above included. With nothing to offer, the
    // countdown must stay at 0 instead of starting again.
    bonuses = {.countdown = 0};
    game.wait(0.5);
    EXPECT_EQ(bonuses.countdown, 0) << "with no offers it never comes out";
}

TEST_F(LobbyPopups, TheSupplyBoxPaysOnceInEachWindow) {
    constexpr rt::Vec2 box{560, 720};
    const int jewels = tables().baseData(table::baseData::supplyAmount);
    // The second number counts the boxes taken so far. Noon brings one, 13:00 lies in the same
    // window, 18:00 in none that pays, and 20:00 in the next.
    for (const auto& [hour, boxes] : {std::pair{11, 0}, {12, 1}, {13, 1}, {18, 1}, {20, 2}}) {
        game.away((hour - app::wallTime(app::FTGetNow()).hour) * app::secondsPerHour);
        press("Collect");
        untilClosed();
        // Has the lobby look at the clock now, so that the mark read next belongs to the new hour.
        lobbyMain().checkTimLimitSupply();
        if (lobbyMain().m_supplyBox.available)
            press(box);
        EXPECT_EQ(held(Wallet::Jewel), boxes * jewels) << hour;
    }
}

TEST_F(LobbyPopups, ALostStageOffersOneBonusAtATime) {
    const MissionFailBanner& banner = lobbyMain().m_missionFail;
    lobbyMain().doShowMissionFailPopup();
    press("Power up");
    ASSERT_TRUE(until([&] { return !banner.shown; }));
    EXPECT_EQ(userData().getInt(UserStat::BonusStagesLeft), tables().baseData(table::baseData::failBonusStages));

    // Bonus stages from the first banner are still left, so the second one must come without the
    // button for more.
    lobbyMain().doShowMissionFailPopup();
    game.wait(0.5);
    EXPECT_FALSE(game.tap("Power up"));
    press(rt::Vec2{496, 158});
    EXPECT_FALSE(banner.shown);

    lobbyMain().doShowMissionFailPopup();
    press("Return");
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::Return);
}

TEST_F(LobbyPopups, TheFirstOfferOfAVisitLeadsToTheEventOffer) {
    // With the mark set, closing the first offer leads on to the event offer. That uses the mark
    // up, so the second close ends the row.
    userData().m_offerOnEntry = true;
    lobbyMain().doShowFirstPurchasePopup();
    press(posterClose);
    ASSERT_TRUE(until([] { return lobbyMain().popup() == LobbyPopup::EventOffer; }));
    press(posterClose);
    untilClosed();
    EXPECT_FALSE(userData().m_offerOnEntry);
}

TEST_F(LobbyPopups, EveryOfferLeadsToTheShop) {
    userData().m_remote.timePackageOn = true;
    lobbyMain().doShowADRmovePackagePopup();
    // Goes through the popups by number, which needs FirstOffer to TimeOffer to stand next to each
    // other in the enum. An offer added between them is tested without a change here.
    for (int offer = static_cast<int>(LobbyPopup::FirstOffer); offer <= static_cast<int>(LobbyPopup::TimeOffer);
         ++offer) {
        lobbyMain().openPopup(static_cast<LobbyPopup>(offer));
        press(posterClose);
        untilClosed();
        lobbyMain().openPopup(static_cast<LobbyPopup>(offer));
        press("To the shop");
        untilClosed();
        EXPECT_EQ(lobbyMain().menu(), LobbyMenu::Shop) << offer;
        game.wait(0.5);
        lobbyMain().doButtonShowFooterMenu();
    }
}

TEST_F(LobbyPopups, TheOfferColumnClosesUpOverAWithdrawnOffer) {
    userData().set(UserStat::FirstOfferWithdrawn, 1);
    // This is the topmost place of the column. With the first offer withdrawn, the event offer has
    // moved up into it.
    press(rt::Vec2{660, 719});
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::EventOffer);
    press(posterClose);

    userData().set(UserStat::EventOffer, 1);
    // Counts the later event offers from 0: 0 stands for EventOffer2, so 2 is EventOffer4.
    lobbyMain().m_offers.laterEvent = 2;
    userData().m_remote.timePackageOn = true;
    for (const auto& [y, offer] : {std::pair{719.0f, LobbyPopup::EventOffer4}, {819.0f, LobbyPopup::TimeOffer}}) {
        press(rt::Vec2{660, y});
        EXPECT_EQ(lobbyMain().popup(), offer);
        press(posterClose);
    }
}

TEST_F(LobbyPopups, AShortDailyListAndABoostWithoutAMaximumDoNoHarm) {
    userData().m_battleBoost = {.on = true, .remaining = 60};
    // A share of the maximum worked out as remaining / maximum would divide 60 by 0 here, and
    // drawing the popup for half a second has to survive that.
    userData().m_remote.maxBattleAdSeconds = 0;
    lobbyMain().doShowAdMBattleSpeed();
    game.wait(0.5);

    // Leaves one quest where the list normally has seven, so code that reaches for a fixed row or
    // for the seventh quest would run past the end.
    userData().m_dailyQuests.resize(1);
    QuestInfo& quest = userData().m_dailyQuests.front();
    quest.m_progress = quest.m_goal;
    lobbyMain().doShowDailyQuest();
    press(firstListButton);
    EXPECT_EQ(held(Wallet::Jewel), quest.reward().amount.getInt64());
}

TEST_F(LobbyPopups, EveryWayOutOfPowerSaveLeadsOn) {
    constexpr rt::Vec2 powerSaveButton{556, 36};
    reach(10);
    userData().set(UserStat::AccountLevel, 10);
    // Enters power save and leaves it by the given point. Callers close what the point opened
    // before the next round, so that the header's button can be reached again.
    const auto leaveBy = [&](rt::Vec2 point) {
        press(powerSaveButton);
        EXPECT_TRUE(userData().m_options.powerSave);
        press(point);
        EXPECT_FALSE(userData().m_options.powerSave);
        game.wait(0.5);
    };
    leaveBy({360, 640});
    leaveBy({70, 80});
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::BattleSpeed);
    game.back();
    leaveBy({650, 70});
    EXPECT_EQ(lobbyRoot().m_lobbyZombieLab->m_state, ZombieLabView::FullAutoOffer);
    game.back();
    leaveBy({360, 70});
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::Return);
}

TEST_F(LobbyPopups, APowerSaveShortcutDoesNotDropTheRewardForTimeAway) {
    reach(10);
    lobbyMain().doButtonHeaderMenu(HeaderButton::PowerSave);
    game.away(app::secondsPerHour);
    // The same point opens the battle speed popup in the test above. Here an hour away is waiting
    // to be paid, and its popup has to win.
    press(rt::Vec2{70, 80});
    EXPECT_FALSE(userData().m_options.powerSave);
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::OfflineReward);
}

TEST_F(LobbyPopups, EachSwitchFlipsItsOwnOptionAndStoresIt) {
    struct Row {
        std::string_view label;
        rt::MemberOf<PlayerOptions, bool> flag = nullptr;
        std::string_view key;
    };
    lobbyMain().doShowOption();
    for (const Row& row : {Row{"Reminders", &PlayerOptions::pushNotification, option::pushNotification},
                           {"Close-up battle", &PlayerOptions::zoomIn, option::zoomIn},
                           {"Lab zombies join the fight", &PlayerOptions::joinLabUnits, option::joinLabUnits},
                           {"Line up lab zombies", &PlayerOptions::autoLineUp, option::autoLineUp},
                           {"Health and damage on faces", &PlayerOptions::showBattleInfo, option::showBattleInfo}}) {
        // The options start switched on, so the first press turns one off and the second on again.
        for (const bool on : {false, true}) {
            press(row.label);
            EXPECT_EQ(userData().m_options.*row.flag, on) << row.label;
            // Reads the stored value by its key, apart from the flag in memory, so a switch wired
            // to the key of another option is noticed.
            EXPECT_EQ(option::isOn(row.key), on) << row.label;
        }
    }
}

TEST_F(LobbyPopups, LightGraphicsSwitchOffTheCostlyOptions) {
    lobbyMain().doLowDeviceMode();
    // Starting again reads the options from the store, so the checks show what was saved. The
    // close-up battle is not one of the costly options and stays on.
    start();
    EXPECT_TRUE(userData().m_options.lowGraphics);
    EXPECT_FALSE(option::isOn(option::joinLabUnits));
    EXPECT_FALSE(option::isOn(option::showBattleInfo));
    EXPECT_TRUE(option::isOn(option::zoomIn));
}

} // namespace
