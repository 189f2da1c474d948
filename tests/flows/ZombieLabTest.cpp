/*
 * Puts zombies on the lab's floor by hand and checks how the screen places, picks, merges and
 * draws them, and how its ads, chest and introductions pay out or wait. Each case begins with a
 * freshly initialised lab and no popup, then calls the screen directly or goes through touches.
 * Points have y growing downwards, so a smaller y is further back on the floor.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/screens/LobbyZombieLab.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/ContentMisses.h"
#include "tests/flows/Flow.h"

namespace {

using Zombie = LobbyZombieLab::Zombie;

class ZombieLabTest : public test::Flow {
protected:
    // A popup left open from the start would keep touches from reaching the floor, so it is hidden
    // first.
    void SetUp() override {
        start();
        popup().m_visible = false;
        lab().init();
        game.step();
    }

    static ZombieLabInfo& lab() { return *userData().m_zombieLab; }
    static LobbyZombieLab& screen() { return *lobbyRoot().m_lobbyZombieLab; }

    // Callers hold on to the returned reference while they add more zombies, so the floor must not
    // move those it already has.
    static Zombie& stand(int level, rt::Vec2 point) {
        Zombie& zombie = *lab().addZombie(point, level);
        zombie.stand();
        return zombie;
    }

    // Presses without letting go, since a zombie is held only during a touch. Gives null where
    // nothing can be picked up.
    static const Zombie* pick(rt::Vec2 point) {
        screen().touchPressEvent(point.x, point.y, 0);
        return screen().draggedZombie();
    }
};

// A point on the floor stays as it is; others move to the nearest limits, x between 100 and 670.
// The rear edge slopes forward at the sides: 112.5 at x = 100, which is 260 from the middle, and
// 137.5 at x = 670, which is 310 away, so half a unit for each unit further out.
TEST_F(ZombieLabTest, KeepsPointsOnTheFloor) {
    const float top = VXGraphics::Instance()->m_bottomPanelHeight + 350;
    const float bottom = screen().floorBottom() - 50;
    const std::pair<rt::Vec2, rt::Vec2> cases[] = {
        {{360, 900}, {360, 900}},      {{360, 0}, {360, top}},          {{0, 5000}, {100, bottom}},
        {{0, 0}, {100, top + 112.5f}}, {{900, 0}, {670, top + 137.5f}},
    };
    for (const auto& [point, expected] : cases) {
        EXPECT_NEAR(screen().checkPos(point).x, expected.x, 0.01);
        EXPECT_NEAR(screen().checkPos(point).y, expected.y, 0.01);
    }
}

TEST_F(ZombieLabTest, LinesUpByLevelInRowsOfFourBehindWhichTheSummonersStand) {
    // An empty floor must be lined up without harm too.
    screen().doArrageZombies();
    const Zombie& summoner = stand(9, {200, 1000});
    screen().doArrageZombies();
    EXPECT_EQ(summoner.m_target.x, 360);

    std::vector<Zombie*> byLevel;
    for (int level = 1; level <= 5; ++level)
        byLevel.push_back(&stand(level, {300, 900}));
    screen().doArrageZombies();
    // Levels 5 to 2 fill the first row from the left, from x = 142.5 to 577.5, centred on 360.
    // Level 1 starts the next row on the left, nearer the front, and the summoner stands behind
    // both.
    EXPECT_EQ(byLevel[4]->m_target.x, 142.5f);
    EXPECT_EQ(byLevel[1]->m_target, (rt::Vec2{577.5f, byLevel[4]->m_target.y}));
    EXPECT_EQ(byLevel[0]->m_target.x, 142.5f);
    EXPECT_LT(summoner.m_target.y, byLevel[4]->m_target.y);
    EXPECT_LT(byLevel[4]->m_target.y, byLevel[0]->m_target.y);
}

// Lowest means level, not place: without the line-up, the two of level 1 win over the level 2
// standing further forward, and of these two the one in front is taken. With the line-up on, the
// one furthest back is taken whatever its level.
TEST_F(ZombieLabTest, PicksTheLowestOfACrowdAndTheRearmostOfALineUp) {
    const Zombie& rearmost = stand(3, {300, 900});
    stand(1, {310, 905});
    const Zombie& lowestInFront = stand(1, {310, 910});
    stand(2, {300, 920});
    EXPECT_EQ(pick({305, 850}), &rearmost);
    userData().m_options.autoLineUp = false;
    EXPECT_EQ(pick({305, 850}), &lowestInFront);
    EXPECT_EQ(pick({600, 1100}), nullptr);

    popup().tell("In the way");
    EXPECT_EQ(pick({305, 850}), nullptr);
}

TEST_F(ZombieLabTest, WithoutALineUpTheCrowdedStepApart) {
    userData().m_options.autoLineUp = false;
    const Zombie& one = stand(1, {350, 950});
    const Zombie& other = stand(2, {355, 955});
    EXPECT_TRUE(until([&] {
        const rt::Vec2 apart = one.m_pos - other.m_pos;
        // They start 5 apart on both axes; a gap of 60 on either one is enough.
        return std::max(std::abs(apart.x), std::abs(apart.y)) >= 60;
    }));
}

TEST_F(ZombieLabTest, TheDialsAndTheMatchMarkerHaveTheirArt) {
    stand(1, {200, 950});
    stand(1, {500, 950});
    // A zombie has to be held while another of its level is on the floor, or there would be no
    // match to mark.
    ASSERT_NE(pick({200, 900}), nullptr);
    lab().m_fullAuto = lab().m_autoMerged.on = true;
    screen().drawZombies();
    screen().drawAutoMergeInfo();
    screen().drawAutoPrisonInfo();
    EXPECT_EQ(rt::contentMisses().count(), 0);
}

TEST_F(ZombieLabTest, MergesUnequalSummonersOnlyOnConfirmationAndWhileBothAreThere) {
    const auto dropOneOnTheOther = [&](const std::string& answer, bool floorCleared) {
        game.drag({200, 850}, {500, 900});
        ASSERT_TRUE(popup().m_visible);
        // Takes away the level 10, which was added last, while the question is still open, so the
        // answer comes when one of the pair is gone.
        if (floorCleared)
            lab().m_floor.pop_back();
        game.wait(1);
        ASSERT_TRUE(game.tap(answer));
        game.wait(1);
    };
    const auto setUpPair = [] {
        lab().m_floor.clear();
        stand(9, {200, 900});
        stand(10, {500, 900});
    };

    // The merge that goes through comes last, because it leaves the board for the summon view and
    // no further drag could start from there.
    setUpPair();
    dropOneOnTheOther("No", false);
    EXPECT_EQ(lab().m_floor.size(), 2);
    setUpPair();
    dropOneOnTheOther("Yes", true);
    EXPECT_EQ(screen().m_state, ZombieLabView::Board);
    setUpPair();
    dropOneOnTheOther("Yes", false);
    EXPECT_EQ(screen().m_state, ZombieLabView::Summon);
}

// An ad adds 200 s up to a limit of 1800. From 1500 the clock gets to 1700 and the ad counts. From
// 1700 it is cut off at 1800, which earns no fever once ads are removed but still does for a
// player who watches them.
TEST_F(ZombieLabTest, WithoutAdsAFullClockEarnsNoFever) {
    struct Case {
        bool adsRemoved;
        int secondsLeft;
        int feverCount;
        int secondsAfter;
    };
    userData().m_remote.maxMergeAdSeconds = 1800;
    userData().m_remote.mergeAdSeconds = 200;
    for (const Case& c : {Case{true, 1500, 1, 1700}, Case{true, 1700, 0, 1800}, Case{false, 1700, 1, 1800}}) {
        userData().set(UserStat::AdsRemoved, c.adsRemoved ? 1 : 0);
        userData().set(UserStat::FeverCount, 0);
        // The clock is kept in milliseconds, the cases in seconds.
        lab().m_fullAutoRemaining = c.secondsLeft * 1000;
        screen().doAdAutoMergePrison();
        EXPECT_EQ(userData().getInt(UserStat::FeverCount), c.feverCount);
        EXPECT_EQ(lab().m_fullAutoRemaining, c.secondsAfter * 1000);
    }
}

TEST_F(ZombieLabTest, AChestPaysOnce) {
    lab().m_chest.countdown = 0;
    game.wait(2);
    // The contents are set only after the chest has had time to appear, so that the amount to
    // expect is known.
    lab().m_chest.item = item::jewel;
    lab().m_chest.amount = 7;
    const VXInteger before = userData().wallet(Wallet::Jewel).get();
    game.tap(lab().m_chest.point - rt::Vec2{0, 30});
    // The tap has already opened the chest; this second opening must not pay another 7.
    screen().doButtonOpenChest();
    EXPECT_EQ(userData().wallet(Wallet::Jewel).get(), before + 7);
    game.wait(3);
    EXPECT_EQ(rt::contentMisses().count(), 0);
    EXPECT_EQ(lab().m_chest.state, ZombieLabInfo::Chest::State::Waiting);
}

TEST_F(ZombieLabTest, IntroducesTheFirstNewFeatureOnceNothingIsInTheWay) {
    userData().set(UserStat::BestStage, 15);
    userData().set(UserStat::BattleBoostOpen, 1);
    userData().set(UserStat::MergeBoostOpen, 1);
    // A running fever holds the introduction back, and the feature must not be marked as open
    // meanwhile, or it would never be introduced.
    lab().m_fever.on = true;
    screen().checkContentsOpen();
    EXPECT_EQ(userData().getInt(UserStat::SubwayOpen), 0);

    lab().m_fever.on = false;
    screen().checkContentsOpen();
    // The two boosts already count as open, so the subway is next. Just one feature is introduced
    // at a time: the world boss stays unopened.
    EXPECT_EQ(dialogueManager().m_script, 3);
    EXPECT_EQ(userData().getInt(UserStat::SubwayOpen), 1);
    EXPECT_EQ(userData().getInt(UserStat::WorldBossOpen), 0);
}

TEST_F(ZombieLabTest, ASummonBehindTheOfferLeavesNoDim) {
    screen().setState(ZombieLabView::FullAutoOffer);
    screen().showPopup(0, false);
    game.wait(1);
    // The view changes twice with no frame in between, so the offer's dimming has to be ended by
    // the change of view itself.
    screen().setState(ZombieLabView::Summon);
    screen().setState(ZombieLabView::Board);
    game.wait(2);
    EXPECT_FALSE(screen().m_fade.running);
}

} // namespace
