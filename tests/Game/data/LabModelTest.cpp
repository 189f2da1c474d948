/*
 * Checks the rules of the zombie lab by calling its model directly and by running game frames for
 * a set number of seconds. The fixture registers itself as the lab's floor and battle link, so
 * what the model reports lands in its lists and counters, which the tests then compare. Its
 * constructor turns off what would happen by chance or by timer, and each test turns on what it
 * needs. Several tests end with a restart, which reads the state back from storage and so proves
 * that the model saved it.
 */
#include "content/tables/base_data.h"
#include "tests/Game/data/PlayerData.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Zombie = ZombieLabInfo::Zombie;
using State = Zombie::State;
namespace constant = table::baseData;

// A lab that does nothing by itself, with a battle that is playing.
class LabModel : public test::PlayerData, public LabFloorLink, public BattleLink {
protected:
    // The base data is changed after the base class has loaded the tables. With no jump chance, no
    // automatic research and a capture limit of 0, zombies arrive or merge just when a test asks
    // for it.
    LabModel() {
        neighbour::setLabFloor(this);
        neighbour::setBattle(this);
        setBaseData({{constant::specialJumpChance, 0}});
        for (const LabResearch automation : {LabResearch::AutoPlace, LabResearch::AutoMerge})
            research(automation).set(ResearchStat::Level, 0);
        lab.set(LabStat::CaptureLimit, 0);
    }
    // The links are plain pointers to this object, so they are cleared before it goes away;
    // otherwise the next test could call into a dead fixture.
    ~LabModel() override {
        neighbour::setLabFloor(nullptr);
        neighbour::setBattle(nullptr);
    }

    void addMergeInfoEffect(MergeLabel label, Zombie&) override { labels.push_back(label); }
    const Zombie* draggedZombie() const override { return dragged; }
    void doButtonOpenChest() override { ++chestsOpened; }
    void showSummon(PlayerInfo& summoned) override { presented.push_back(summoned.id()); }

    bool isPlaying() const override { return true; }
    void addLabUnit(Zombie&) override { ++unitsSent; }
    // A tutorial is reported as running in each test, but merging follows its steps only after
    // startTutorialAt has set the focus flag. Clearing that flag brings normal merging back.
    TutorialProgress tutorial() const override { return {.running = true, .step = tutorialStep}; }
    void advanceTutorial() override { ++tutorialStep; }

    void startTutorialAt(int step) {
        g->m_tutorialFocus.on = true;
        tutorialStep = step;
    }
    // Calling stand() at once skips the arrival, so the zombie can be merged or paired without
    // running frames first.
    Zombie* standing(int level, rt::Vec2 point = {300, 1100}) {
        Zombie* zombie = lab.addZombie(point, level);
        zombie->stand();
        return zombie;
    }
    // Levels come in floor order. Tests that use ElementsAre rely on it, while those that let
    // zombies pair up by themselves compare in any order.
    std::vector<int> levels() const {
        std::vector<int> all;
        for (const auto& zombie : lab.m_floor)
            all.push_back(zombie->level());
        return all;
    }
    // What is left when these two are merged on an empty floor.
    std::vector<int> merged(int first, int second) {
        // Only the floor starts afresh here. The lists labels and presented keep growing from call
        // to call, so a test can check a series of merges at once or clear them in between.
        lab.init();
        Zombie* kept = standing(first);
        lab.doMergeZombie(kept, standing(second));
        return levels();
    }
    int progress(eAchieveType type) const { return user.m_mainQuests[static_cast<int>(type)].m_progress.get(); }

    std::vector<MergeLabel> labels;
    std::vector<int> presented;
    const Zombie* dragged = nullptr;
    int chestsOpened = 0;
    int unitsSent = 0;
    int tutorialStep = 0;
};

// Ten seconds would be enough for five captures at one per 2 seconds, but the limit of 1 holds.
// The time spent full is not saved up either: after the store is emptied, 1.9 seconds bring
// nothing and 2.1 seconds bring one.
TEST_F(LabModel, CaptureStandsStillWhileTheStoreIsFull) {
    lab.set(LabStat::CaptureLimit, 1);
    lab.m_captureTimer.restart(2);
    run(10);
    EXPECT_EQ(lab.stored(), 1);
    lab.doAddZombie({});
    run(1.9f);
    EXPECT_EQ(lab.stored(), 0);
    run(0.2f);
    EXPECT_EQ(lab.stored(), 1);
}

// The second call fails because the store is empty, the fourth because the floor already holds 2.
// Of the 5 stored zombies one was placed, which leaves 4. Only the first placing reaches the
// battle, as joinLabUnits is off for the other. No test code saves before the restart, so placing
// has to save by itself.
TEST_F(LabModel, PlacingNeedsAZombieAndRoomAndIsSavedWithItsQuests) {
    lab.set(LabStat::FloorCapacity, 2);
    lab.set(LabStat::Stored, 1);
    EXPECT_TRUE(lab.doAddZombie({}));
    EXPECT_FALSE(lab.doAddZombie({}));
    lab.set(LabStat::Stored, 5);
    user.m_options.joinLabUnits = false;
    EXPECT_TRUE(lab.doAddZombie({}));
    EXPECT_FALSE(lab.doAddZombie({}));
    EXPECT_EQ(unitsSent, 1);
    restart();
    EXPECT_EQ(std::tuple(lab.stored(), progress(eAchieveType::Place), levels().size()), std::tuple(4, 2, 2u));
}

// An effect of 10'000 makes a chance certain. The first zombie arrives at level 1, the next call
// yields two mirrored ones at level 0, each with its own label, and tutorial step 28 brings a
// single one at level 1. Three calls use up the 3 stored zombies, so a twin costs nothing extra.
TEST_F(LabModel, NewZombieMayArriveHigherOrWithATwin) {
    lab.set(LabStat::Stored, 3);
    unlock(research(LabResearch::BonusArrival), 10'000);
    EXPECT_TRUE(lab.doAddZombie({})->m_bonus);
    unlock(user.m_snorterResearch[0], 10'000);
    lab.doAddZombie({});
    EXPECT_NE(lab.m_floor[1]->m_mirrored, lab.m_floor[2]->m_mirrored);
    EXPECT_THAT(labels, ElementsAre(MergeLabel::Twin, MergeLabel::Twin));
    startTutorialAt(28);
    lab.doAddZombie({});
    EXPECT_THAT(levels(), ElementsAre(1, 0, 0, 1));
    EXPECT_EQ(lab.stored(), 0);
}

TEST_F(LabModel, RewardedZombiesWalkInOneAfterTheOther) {
    using Door = ZombieLabInfo::Door::State;
    // Both zombies wait in the door queue instead of going straight to the floor.
    user.addItem(1005, 2);
    const struct {
        float wait;
        Door door;
        std::size_t queued;
    } moments[] = {{14.9f, Door::Shut, 2}, {0.2f, Door::Opening, 2}, {1.6f, Door::Open, 2},
                   {2, Door::Open, 1},     {2.2f, Door::Closing, 0}, {1.5f, Door::Shut, 0}};
    // The waits add up: shut at 14.9 seconds, opening at 15.1, open at 16.7, one zombie out by
    // 18.7, both out and closing at 20.9, shut again at 22.4.
    for (const auto& [wait, door, queued] : moments) {
        run(wait);
        EXPECT_EQ(std::pair(lab.m_door.state, lab.m_doorQueue.size()), std::pair(door, queued));
    }
    EXPECT_EQ(lab.m_floor[0]->m_state, State::Standing);
}

TEST_F(LabModel, ChestGoesByTheAccountLevelAndResearchTriesItOnce) {
    setBaseData({{constant::chestJewelChance, 0},
                 {constant::chestGold, 100},
                 {constant::chestGoldPerLevel, 10},
                 {constant::chestWaitSeconds, 2},
                 {constant::chestStaySeconds, 3}});
    // The stage is saved first because restart loads the account from storage. No frame runs
    // before the amount is read, so init alone must have worked it out.
    user.set(UserStat::BestStage, 895);
    user.save();
    restart();
    EXPECT_THAT(lab.m_chest.amount.get(), testing::AnyOf(1000, 1100, 1200));

    // The chest needs 2 seconds to appear and nothing has tried to open it by 3.9 seconds. The
    // fixture only counts the attempt and leaves the chest as it is, so a count of 1 after ten
    // more seconds shows that the attempt is not repeated each frame.
    unlock(research(LabResearch::ChestAutoOpen), 10'000);
    run(3.9f);
    EXPECT_EQ(chestsOpened, 0);
    run(10);
    EXPECT_EQ(std::pair(chestsOpened, lab.m_chest.state), std::pair(1, ZombieLabInfo::Chest::State::Shown));
}

// The second count starts the fever. Ten zombies of level 0 are worth 8 + 2, and as each merge
// turns two into one of the next level, they end as one zombie of level 3 and one of level 1. That
// sum holds only while no chance raises a merge further.
TEST_F(LabModel, FeverPlacesTenZombiesWhateverTheCapacityAndMergesThem) {
    setBaseData({{constant::feverCount, 2}});
    lab.set(LabStat::FloorCapacity, 1);
    lab.addFeverCount();
    EXPECT_FALSE(lab.m_fever.on);
    lab.addFeverCount();
    run(2.2f);
    EXPECT_EQ(unitsSent, 5);
    run(15);
    EXPECT_FALSE(lab.m_fever.on);
    EXPECT_THAT(levels(), testing::UnorderedElementsAre(1, 3));
}

TEST_F(LabModel, FullAutoLastsItsTimeAtAnyFrameRate) {
    setBaseData({{constant::fullAutoPlaceSeconds, 1}});
    // The remaining time is in milliseconds: 250 lies between the 230 and 290 that are run. At
    // 4000 frames a second a frame lasts a quarter of a millisecond, so rounding each frame to
    // whole milliseconds would stop the countdown or make it too fast.
    for (const float frameTime : {1 / 60.0f, 1 / 4000.0f}) {
        g->m_frameTime = frameTime;
        lab.m_fullAutoRemaining = 250;
        lab.setAllAuto(true);
        run(0.23f);
        EXPECT_TRUE(lab.m_fullAuto && lab.m_placeTimer.interval == 1);
        run(0.06f);
        EXPECT_FALSE(lab.m_fullAuto);
        // The timer counts in seconds and the stat in milliseconds. Once full auto ends, the
        // interval has to be back at the stat's value.
        EXPECT_EQ(lab.m_placeTimer.interval * 1000, lab.getInt(LabStat::PlaceInterval));
    }
}

TEST_F(LabModel, ZombieIsTouchedWithinAHundredPixels) {
    Zombie& zombie = *standing(1, {0, 0});
    Zombie& other = *standing(1, {39, 0});
    EXPECT_TRUE(zombie.isCollisionRect(*standing(2, {0, 0})));
    // The rectangle is a corner and a size, so it spans -20 to 20. At a distance of 39 two of them
    // overlap by one pixel; at 40 they only share an edge, which does not count. The touch radius
    // leaves out its limit in the same way: 99 hits, 100 misses.
    zombie.m_hitRects.fill({-20, -20, 40, 40});
    other.m_hitRects = zombie.m_hitRects;
    EXPECT_TRUE(zombie.isCollision(99, 0) && zombie.isCollisionRect(other));
    other.m_pos.x = 40;
    EXPECT_FALSE(zombie.isCollision(100, 0) || zombie.isCollisionRect(other));
}

TEST_F(LabModel, MergeLeavesOneZombieOfTheNextLevel) {
    Zombie* kept = standing(3);
    const WeakPtr<Zombie> spent = standing(3);
    // Queueing the zombie that is about to be spent shows that a merge also takes it out of the
    // door queue, where a destroyed zombie must not stay.
    lab.addZombieInDoor(spent);
    lab.doMergeZombie(kept, spent);
    EXPECT_FALSE(spent);
    EXPECT_THAT(lab.m_doorQueue, IsEmpty());
    EXPECT_EQ(kept->m_state, State::Merged);
    restart();
    EXPECT_THAT(levels(), ElementsAre(4));
    EXPECT_EQ(progress(eAchieveType::Merge), 1);
    EXPECT_EQ(user.m_dailyQuests[0].m_progress, 1);
}

// All chances are certain here, yet they apply only at some levels: 1 and 1 give 3 instead of 2, 2
// and 2 give the plain 3, 3 and 3 leave two of level 4, and 8 and 8 skip level 9. The last jump
// adds no label, so two labels remain for four merges.
TEST_F(LabModel, ChancesRaiseAMergeFurtherOrKeepBoth) {
    unlock(research(LabResearch::ExtraMergeLevel), 10'000);
    unlock(user.m_snorterResearch[4], 10'000);
    setBaseData({{constant::specialJumpChance, 10'000}});
    EXPECT_THAT(merged(1, 1), ElementsAre(3));
    EXPECT_THAT(merged(2, 2), ElementsAre(3));
    EXPECT_THAT(merged(3, 3), ElementsAre(4, 4));
    EXPECT_THAT(merged(8, 8), ElementsAre(10));
    EXPECT_THAT(labels, ElementsAre(MergeLabel::ExtraLevel, MergeLabel::Twin));
    EXPECT_THAT(presented, IsEmpty());
}

TEST_F(LabModel, OnlyTwoTopZombiesSummonFromTheSpecialOdds) {
    replaceTable(tables().m_normalMerge, {{1013, 0}, {1014, 10'000}, {1015, 0}});
    replaceTable(tables().m_specialMerge, {{1050, 10'000}});
    setBaseData({{constant::summonCells, 1},
                 {constant::summonSoulStones, 0},
                 {constant::summonSkillStones, 10},
                 {constant::specialSerum, 2},
                 {constant::specialSoulStones, 3},
                 {constant::specialSkillStones, 100},
                 {constant::summonGoldenKeys, 7}});
    // A summon uses up both zombies, so the floor is left empty.
    EXPECT_THAT(merged(10, 10), IsEmpty());
    EXPECT_EQ(balance(Wallet::GoldenKey), 7);
    merged(9, 9);
    merged(10, 9);
    restart();
    // The pair of 10s draws from the special table, while 9 and 9 as well as 10 and 9 use the
    // normal one. Skill stones add up to 100 + 10 + 10 = 120, and cells to 1 + 1, as the special
    // summon pays serum instead.
    EXPECT_THAT(presented, ElementsAre(1050, 1014, 1014));
    EXPECT_THAT((std::array{balance(Wallet::Cell), balance(Wallet::Serum), balance(Wallet::SoulStone),
                            balance(Wallet::SkillStone)}),
                ElementsAre(2, 2, 3, 120));
    EXPECT_EQ(unit(1014).getInt(UnitStat::Copies), 2);
    EXPECT_EQ(progress(eAchieveType::Summon), 3);
}

// When no row wins or the drawn id is no known unit, the last row is taken. If that is unknown
// too, or the table is empty, both zombies stay on the floor. Drawing 1012 summons it and also
// leaves one zombie of level 10.
TEST_F(LabModel, SummonFallsBackOnTheLastRowOrLeavesTheZombies) {
    const struct {
        test::IntRows odds;
        std::vector<int> summoned, left;
    } cases[] = {
        {{{1013, 0}, {1014, 0}}, {1014}, {}},
        {{{1999, 10'000}, {1014, 0}}, {1014}, {}},
        {{{1012, 10'000}}, {1012}, {10}},
        {{{1999, 10'000}}, {}, {9, 9}},
        {{}, {}, {9, 9}},
    };
    for (const auto& [odds, summoned, left] : cases) {
        replaceTable(tables().m_normalMerge, odds);
        presented.clear();
        EXPECT_EQ(merged(9, 9), left);
        EXPECT_EQ(presented, summoned);
    }
}

// Step 18 refuses the merge, while steps 19 and 25 allow it and move on. Step 28 raises the result
// further, 1 to 5 and 6 to 8, and stays where it is. Step 29 summons without paying any cells.
TEST_F(LabModel, FirstTutorialMergesOnlyAtItsOwnSteps) {
    const struct {
        int step, level;
        std::vector<int> left;
        int nextStep;
    } cases[] = {{18, 1, {1, 1}, 18}, {19, 1, {2}, 20}, {25, 1, {2}, 26},
                 {28, 1, {5}, 28},    {28, 6, {8}, 28}, {29, 9, {}, 30}};
    for (const auto& [step, level, left, nextStep] : cases) {
        startTutorialAt(step);
        EXPECT_EQ(merged(level, level), left) << step;
        EXPECT_EQ(tutorialStep, nextStep);
    }
    EXPECT_THAT(presented, ElementsAre(testing::AnyOf(1020, 1026)));
    EXPECT_EQ(balance(Wallet::Cell), 0);
}

// Nine zombies stand here, but the dragged one is left out, so the other level 1 has no partner.
// The 2s pair first, then the 5s; the third 2 stays alone and the 9s are not paired automatically.
// With line-up on, the pair meets where its first zombie stands, at 100, otherwise halfway, at
// 200.
TEST_F(LabModel, LowestFreePairWalksTogether) {
    for (const auto& [lineUp, meeting] : {std::pair{true, 100.0f}, {false, 200.0f}}) {
        lab.init();
        user.m_options.autoLineUp = lineUp;
        for (const int level : {9, 9, 5, 5, 1})
            standing(level);
        dragged = standing(1);
        const Zombie* first = standing(2, {100, 1100});
        const Zombie* second = standing(2, {300, 1100});
        standing(2);
        EXPECT_TRUE(lab.checkCanAutoMergeZombie());
        EXPECT_EQ(std::pair(first->m_target.x, second->m_target.x), std::pair(meeting, meeting));
        EXPECT_TRUE(lab.checkCanAutoMergeZombie());
        EXPECT_FALSE(lab.checkCanAutoMergeZombie());
        run(2.1f);
        EXPECT_THAT(levels(), testing::UnorderedElementsAre(9, 9, 6, 1, 1, 3, 2));
    }
}

TEST_F(LabModel, PairThatCannotMergeIsFreeAgain) {
    Zombie* first = standing(2);
    Zombie* second = standing(2);
    lab.checkCanAutoMergeZombie();
    // The tutorial starts while the pair is already walking, so the refusal comes when they meet.
    // Both must return to Standing, or they could not be paired again.
    startTutorialAt(1);
    run(2.1f);
    EXPECT_EQ(std::pair(first->m_state, second->m_state), std::pair(State::Standing, State::Standing));

    g->m_tutorialFocus.on = false;
    lab.checkCanAutoMergeZombie();
    // This merge uses up the partner during the walk. The zombie left behind has to notice that
    // and stand still again.
    lab.doMergeZombie(standing(2), second);
    run(2.1f);
    EXPECT_EQ(first->m_state, State::Standing);
    EXPECT_THAT(levels(), ElementsAre(2, 3));
}

// The neighbour 100 pixels away gets a target 39 pixels further out, at 439, while the one 257
// pixels away keeps standing.
TEST_F(LabModel, MergePushesNearNeighboursAside) {
    user.m_options.autoLineUp = false;
    const Zombie* near = standing(1, {400, 1100});
    const Zombie* far = standing(1, {300 + 257, 1100});
    Zombie* kept = standing(3);
    lab.doMergeZombie(kept, standing(3));
    EXPECT_FLOAT_EQ(near->m_target.x, 400 + 0.05f * (1280 - 500));
    EXPECT_EQ(far->m_state, State::Standing);
}

} // namespace
