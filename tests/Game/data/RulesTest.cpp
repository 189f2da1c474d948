/*
 * Checks the player's research, rewards, timers, quests, shops and offline pay against exact
 * figures, with the clock, storage and table cells under the tests' control. A fixture plays the
 * online and battle sides, so what the player data reports or switches comes back as plain fields
 * to compare. Many cases change table cells, call the matching init function so that the new
 * figures are read, then move the clock or run frames and look at the result. A restart between
 * two steps shows what survives saving and loading. Since the expected values are literal, a
 * changed rounding, cap or unit shows up here.
 */
#include "content/strings/measure.h"
#include "content/strings/player.h"
#include "content/tables/base_data.h"
#include "content/tables/chapter.h"
#include "content/tables/defence_force.h"
#include "content/tables/hero.h"
#include "content/tables/lab_produce.h"
#include "content/tables/main_quest.h"
#include "content/tables/passive_skill.h"
#include "content/tables/unit.h"
#include "runtime/ContentMisses.h"
#include "tests/Game/data/PlayerData.h"

#include <cmath>
#include <set>

namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Inherits both link interfaces, so that calls the player data makes to the online service and to
// the battle land in the fields at the end of the class. Tests steer the answers through
// inNormalStage and inTutorial.
class PlayerRules : public test::PlayerData, public OnlineLink, public BattleLink {
protected:
    PlayerRules() {
        neighbour::setOnline(this);
        neighbour::setBattle(this);
    }
    // The links are plain pointers to this object, so they have to be cleared before it is gone;
    // otherwise the next call through them would reach a destroyed fixture.
    ~PlayerRules() override {
        neighbour::setOnline(nullptr);
        neighbour::setBattle(nullptr);
    }

    // Achievements and scores share one text form, "name value", in the order of the calls, so one
    // ordered comparison covers both kinds.
    void setAchievement(std::string_view key, int steps) override { report(key, steps); }
    void incrementAchievement(std::string_view name, int steps) override { report(name, steps); }
    void submitScore(std::string_view board, std::int64_t score) override { report(board, score); }
    // Writes one entry for each parameter, as in "OFFLINE_REWARD_24 LEVEL=1". An event without
    // parameters leaves no entry.
    void logEvent(std::string_view name, EventParameters parameters) override {
        for (const auto& [key, value] : parameters)
            reported.push_back(fmt::format("{} {}={}", name, key, value));
    }
    void report(std::string_view name, std::int64_t value) { reported.push_back(fmt::format("{} {}", name, value)); }

    void setSpeed(BattleSpeed to) override { speed = to; }
    bool isNormalStage() const override { return inNormalStage; }
    TutorialProgress tutorial() const override { return {.running = inTutorial}; }
    // 10001 is the one zombie id the battle claims to introduce; checkNewZombie is tested with it
    // and with 10002, for which the answer here is no.
    bool introducesZombie(int id) const override { return id == 10001; }

    // Stage index n of the first two chapters pays 1000 + n, and the world pays half of that.
    void useSimpleStageGold() {
        for (const int chapter : {0, 1}) {
            // The rows end at the gold column, so back() is the gold cell and the columns before
            // it stay 0.
            test::IntRows stages(stagesPerChapter, std::vector<int>(table::chapter::gold + 1));
            for (int stage = 0; stage < stagesPerChapter; ++stage)
                stages[stage].back() = 1000 + stageIndex(chapter, stage);
            addTable(fmt::format("chapter{}", chapter), stages);
        }
        // The factor counts in ten-thousandths: 5000 turns a sum of 12'066 into 6033.
        for (ZoneInfo& zone : user.m_worlds->m_zones)
            zone.goldFactor = 5000;
    }
    // Splits a stage index that runs through all chapters into chapter and stage, and stamps the
    // present moment as the last progress. Call it before moving the clock, since the time away is
    // counted from that stamp.
    void leaveAt(int stage, int best) {
        user.set(UserStat::Chapter, chapterOf(stage));
        user.set(UserStat::Stage, stageOf(stage));
        user.set(UserStat::BestStage, best);
        user.stamp(Stamp::LastProgress) = app::FTGetNow();
    }

    std::vector<std::string> reported;
    BattleSpeed speed = BattleSpeed::Normal;
    bool inNormalStage = true;
    bool inTutorial = false;
};

// Pairs the first id of a range with the number of its kind. A range reaches up to the next first
// id, so 1999 still has kind 2 and 2000 has kind 7.
TEST(DataIds, RangesGiveTheKinds) {
    constexpr std::pair<int, int> firstIds[] = {
        {1000, 2},     {2000, 7},     {3000, 8},     {5000, 9},        {6000, 6},        {10'000, 3},     {20'000, 5},
        {60'000, 11},  {80'000, 12},  {90'000, 13},  {100'000, 14},    {200'000, 15},    {300'000, 16},   {400'000, 17},
        {500'000, 18}, {600'000, 19}, {700'000, 10}, {10'100'000, 20}, {10'200'000, 21}, {10'300'000, 22}};
    // Carries the kind of the range below from one row to the next. It starts with the kind of ids
    // under 1000, negative ones included.
    int kindBelow = static_cast<int>(dataKindOf(-5));
    EXPECT_EQ(kindBelow, 1);
    for (const auto& [id, kind] : firstIds) {
        // std::exchange hands over the kind of the previous row for the comparison and stores this
        // row's kind for the next one. The rows must therefore stay sorted by id.
        EXPECT_EQ(static_cast<int>(dataKindOf(id - 1)), std::exchange(kindBelow, kind)) << id;
        EXPECT_EQ(static_cast<int>(dataKindOf(id)), kind) << id;
    }
}

// A failed lookup answers with -1 or an empty text instead of stopping, whether the row, the
// column or the text is absent.
TEST_F(PlayerRules, LookUpsAnswerForWhatTheTablesLack) {
    GameTables& all = tables();
    for (const int id : {90'000, 1999}) {
        EXPECT_EQ(all.getData(id, table::unit::id), -1);
        EXPECT_THAT((std::array{all.getStrData(id, 0), all.getName(id), all.getDesc(id)}), testing::Each(""));
    }
    EXPECT_EQ(all.getData(1020, 500), -1);
    EXPECT_EQ(all.getStrData(1020, 500), "");
    EXPECT_EQ(all.getDesc(1020), "");
    EXPECT_EQ(all.getName(10'001), "");
    // The length is asked for by the first id of a range; a range without a table of its own to
    // count answers 0.
    EXPECT_EQ(all.getDataLen(firstId::army), all.m_unit.m_rows);
    EXPECT_EQ(all.getDataLen(firstId::currency), 0);

    // A passive skill's name comes by way of its row: the textNumber cell holds 2, so the name is
    // entry 2 of the skill names.
    setCellsOf(all.m_passiveSkill, 3001, {{table::passiveSkill::category, 1}, {table::passiveSkill::textNumber, 2}});
    EXPECT_EQ(all.getName(3001), all.m_skillNames.getString(2));
    // Chapter 40 lies past the last chapter table, and the load ends at chapter34. The recruit
    // odds still belong to world 0, as the chapter does not choose them.
    all.loadChapterData(40);
    EXPECT_THAT(all.chapter().name(), HasSubstr("chapter34"));
    EXPECT_THAT(all.m_recruit.name(), HasSubstr("recruit0"));
}

// Goes through the shipped tables instead of replaced cells, so an edit to the content can fail
// here without any change to the code.
TEST_F(PlayerRules, ContentHasEveryUnitAndEveryWorldsOdds) {
    for (int id = 1002; id <= 1057; ++id) {
        // The unit list follows the ids without gaps from 1002, so id 1020 sits at index 18. Ids
        // below 1013 have lab rarity or less and are excused from having a skill and a level-up
        // price.
        const PlayerInfo& listed = *user.unitAt(id - 1002);
        EXPECT_EQ(listed.id(), id);
        EXPECT_EQ(listed.rarity() > rarity::lab, id >= 1013) << id;
        EXPECT_TRUE(id < 1013 || (listed.m_skill[0].exists() && listed.getLevelupCost() > 0)) << id;
        EXPECT_NE(tables().getName(id), "") << id;
    }
    // The odds tables are looked at anew after each change of world. Their weights are parts of
    // 10'000 and have to add up exactly, and every id in them must belong to a unit the player
    // data can find.
    for (int world = 0; world < worldCount; ++world) {
        user.changeWorld(world);
        for (const VXExcel* odds : {&tables().m_recruit, &tables().m_normalMerge, &tables().m_specialMerge}) {
            int total = 0;
            for (int row = 0; row < odds->m_rows; ++row) {
                EXPECT_TRUE(user.findUnit(odds->getInt(row, 0))) << odds->name();
                total += odds->getInt(row, 1);
            }
            EXPECT_EQ(total, 10'000) << odds->name();
        }
    }
    for (int stage = 0; stage <= lastStageIndex; ++stage)
        ASSERT_GT(tables().stageGold(stage), 0) << stage;
    // Checked last, so that it covers the lookups made in all the loops above.
    EXPECT_THAT(rt::contentMisses().list(), IsEmpty());
}

// An army grows by about the same factor each hour, so where the enemies' growth flattens out all at once, it runs
// away from them. After the first chapter, no hundred stages may climb less than this share of the hundred before.
TEST_F(PlayerRules, EnemiesGrowSteadilyThroughEveryStage) {
    constexpr int span = 100;
    constexpr double leastShareOfTheClimbBefore = 0.45;
    std::vector<double> levels;
    for (int chapter = 0; chapter < chapterCount; ++chapter) {
        const VXExcel stages(fmt::format("chapter{}", chapter));
        for (int stage = 0; stage < stagesPerChapter; ++stage)
            levels.push_back(stages.getInt(stage, table::chapter::enemyLevel));
    }
    // Strict growth is settled first with ASSERT, because the climb below divides by a level and
    // takes a logarithm.
    for (int stage = 1; stage <= lastStageIndex; ++stage)
        ASSERT_GT(levels[stage], levels[stage - 1]) << stage;

    // The logarithm of the ratio measures growth as a factor, whatever the size of the levels. If
    // they double over a hundred stages, the climb is about 0.69; the next hundred then needs at
    // least 0.31, a factor of about 1.37.
    const auto climb = [&](int from) { return std::log(levels[from + span] / levels[from]); };
    // Beginning with the second chapter keeps stage - span from going below zero, and the upper
    // bound keeps stage + span inside the list.
    for (int stage = stagesPerChapter; stage + span <= lastStageIndex; ++stage)
        ASSERT_GE(climb(stage), leastShareOfTheClimbBefore * climb(stage - span)) << stage;
}

TEST_F(PlayerRules, AccountRecordSurvivesAndADamagedOneGivesTheDefaults) {
    // Reads the record back from the settings before returning it, so the comparisons see what was
    // stored and not what happened to be in memory.
    const auto loaded = [&] {
        user.loadID();
        return std::array{user.m_account.id, user.m_account.password, user.m_account.nickname};
    };
    EXPECT_THAT(loaded(), ElementsAre("ID", "Pass", ""));
    user.m_account = {.id = "pat", .password = "secret", .nickname = "Pat"};
    user.saveID();
    // Emptied so that the three values can come from nowhere but the saved record.
    user.m_account = {};
    EXPECT_THAT(loaded(), ElementsAre("pat", "secret", "Pat"));

    // With its last byte gone, the stored blob no longer decodes. That field alone returns to its
    // default, while the other two keep their saved values: the fields are judged one by one.
    rt::Bytes cut = settings.getBlob("Pass");
    cut.pop_back();
    settings.setBlob("Pass", cut);
    EXPECT_THAT(loaded(), ElementsAre("pat", "Pass", "Pat"));
}

// With nothing stored the answer is on. A stored text has to match exactly: a longer one, lower
// case and an empty one all read as off.
TEST_F(PlayerRules, AutoHeroIsOnUnlessSwitchedOffOrInATutorial) {
    EXPECT_TRUE(user.getAutoHero());
    for (const std::string_view stored : {"OFF", "ONX", "on", ""}) {
        settings.setString("AUTOHERO", stored);
        EXPECT_FALSE(user.getAutoHero()) << stored;
    }
    user.setAutoHero(true);
    EXPECT_TRUE(user.getAutoHero());
    // A running tutorial overrides the setting, which was switched on just before.
    inTutorial = true;
    EXPECT_FALSE(user.getAutoHero());
}

TEST_F(PlayerRules, OnlyTheUpperTutorialBitsOutliveAStart) {
    // Numbers wrap at 64, so 65 sets bit 1 and 40 sets bit 40. Together they give the mask
    // 0x100'0000'0002, of which init() keeps bit 40 and drops bit 1.
    user.setTutorialFinish(65, true);
    user.setTutorialFinish(40, true);
    EXPECT_EQ(user.m_tutorialMask, 0x100'0000'0002u);
    user.init();
    EXPECT_EQ(user.m_tutorialMask, 0x100'0000'0000u);
}

// Entries that are not texts are passed over without ending the read, so "b" after the array and
// the object still counts. Matching is case-sensitive, and an empty name is not blocked.
TEST_F(PlayerRules, BlockListTakesOnlyTexts) {
    user.setBlockList(R"({"BLOCK": ["a", ["c"], {"d": 1}, "b"]})");
    EXPECT_TRUE(user.isBlock("a") && user.isBlock("b"));
    EXPECT_FALSE(user.isBlock("B") || user.isBlock("c") || user.isBlock(""));
    // An unclosed object, a list at the top, a text in place of the list and nesting 5000 deep.
    // The first follows a good list that held "a", so a failed read has to empty the list and not
    // keep the old names.
    for (const std::string& json :
         {std::string(R"({"BLOCK": ["a")"), {R"(["a"])"}, {R"({"BLOCK": "a"})"}, std::string(5000, '[')}) {
        user.setBlockList(json);
        EXPECT_FALSE(user.isBlock("a"));
    }
}

// The effect is base + step * (level - 1). Stage gold at level 3 has 500 + 2 * 250 = 1000, shown
// as 10.00%, with 1250 as the next value.
TEST_F(PlayerRules, ResearchShowsItsValueAndTheNext) {
    const std::string& seconds = uiText(str::measure::seconds);
    const std::string& count = uiText(str::player::countWord);
    const struct {
        // A reference, so the loop changes the player's own research and the checks after it can
        // ask the player and the lab for the results.
        LabInfo& research;
        int base, step, level;
        std::string text;
    } cases[] = {
        {research(LabResearch::StageGold), 500, 250, 3, "10.00%  ▶  12.50%"},
        {research(LabResearch::OfflineGold), 500, 250, 5, "15.00%"},
        {research(LabResearch::OfflineStages), 500, 250, 0, " "},
        {research(LabResearch::ReturnStages), 2, 1, 1, "+2  ▶  +3"},
        {research(LabResearch::FloorCapacity), 10, 2, 2, "12 " + count + "  ▶  14 " + count},
        {research(LabResearch::CaptureInterval), 60'000, -5000, 1, "60.00" + seconds + "  ▶  55.00" + seconds},
        {research(BattleResearch::CannonCooldown), 9000, -500, 5, "7.00" + seconds},
        {research(BattleResearch::DeckSlots), 3, 1, 0, " "},
    };
    for (const auto& [bought, base, step, level, text] : cases) {
        bought.set(ResearchStat::EffectBase, base);
        bought.set(ResearchStat::EffectStep, step);
        // All cases share the maximum of 5. Those at level 5 therefore show no next value, and
        // those at level 0 show a single blank.
        bought.set(ResearchStat::MaxLevel, 5);
        bought.set(ResearchStat::Level, level);
        bought.calBaseStat();
        EXPECT_EQ(bought.m_valueText, text);
    }
    // At level 0 the bonus is 0, although the bare formula would give 500 - 250 = 250. effect()
    // applies the formula even then: 3 - 1 = 2 deck slots.
    EXPECT_EQ(user.researchBonus(LabResearch::StageGold), 1000);
    EXPECT_EQ(user.researchBonus(LabResearch::OfflineStages), 0);
    EXPECT_EQ(research(BattleResearch::DeckSlots).effect(), 2);
    // calBaseStat also hands the figures on to the lab. The interval is kept in milliseconds in
    // the research and in seconds in the timer, hence 60'000 and 60.
    EXPECT_EQ(lab.getInt(LabStat::FloorCapacity), 12);
    EXPECT_EQ(std::pair(lab.m_captureTimer.interval, lab.m_captureTimer.countdown), std::pair(60.0f, 60.0f));
}

// The first purchase takes 55 jewels and no gold; the later ones cost 100 + 15n + 7n² gold, with n
// counted from 0. For n = 1 and 2 that is 122 and 158, cut down to 120 and 150, so 1000 gold falls
// to 900, 780 and 630.
TEST_F(PlayerRules, ResearchOpensInOneCurrencyAndRisesInAnother) {
    namespace column = table::labProduce;
    setCells(tables().m_labProduce, static_cast<int>(LabResearch::StageGold),
             {{column::maxLevel, 4},
              {column::openCurrency, item::jewel},
              {column::openPrice, 55},
              {column::currency, item::gold},
              {column::price, 100},
              {column::pricePerSquare, 7},
              {column::pricePerLevel, 15}});
    // Has to follow the change of the cells, and the reference is taken after it, so the purchases
    // below work with the new prices.
    user.initLab();
    LabInfo& bought = research(LabResearch::StageGold);
    user.addGold(1000);
    user.addJewel(54);
    EXPECT_FALSE(bought.doLevelup());
    user.addJewel(1);
    for (const int goldLeft : {1000, 900, 780, 630}) {
        EXPECT_TRUE(bought.doLevelup());
        EXPECT_EQ(balance(Wallet::Gold), goldLeft);
    }
    // Level 4 is the maximum set above, so a fifth purchase is refused although 630 gold is left.
    EXPECT_FALSE(bought.doLevelup());
    EXPECT_EQ(balance(Wallet::Jewel), 0);
}

TEST_F(PlayerRules, EachCurrencyHasItsWalletWhichIsNeverOverdrawn) {
    // Listed in the order of the Wallet values, because the loop index doubles as the wallet. The
    // ids themselves do not run in that order: 300010 comes before 300005.
    constexpr int ids[] = {300001, 300002, 300003, 300004, 300010, 300005, 300006, 300007, 300008, 300011, 300013};
    for (int wallet = 0; wallet < std::ssize(ids); ++wallet) {
        user.addItem(ids[wallet], 10 + wallet);
        // Asks for one more than was just put in. The withdrawal is refused as a whole, so the
        // balance stays at 10 + wallet instead of dropping to 0.
        user.addItem(ids[wallet], -11 - wallet);
        EXPECT_EQ(balance(static_cast<Wallet>(wallet)), 10 + wallet);
    }
    // The loop has left 10 gold and 11 jewels. Without the second argument a refusal is silent;
    // with it the player is told. Taking exactly 11 jewels succeeds and gives no message.
    EXPECT_FALSE(user.addJewel(-12) || user.addSapphier(-13));
    EXPECT_THAT(told, IsEmpty());
    EXPECT_FALSE(user.addJewel(-12, true) || user.addGold(-11, true));
    EXPECT_TRUE(user.addJewel(-11, true));
    EXPECT_EQ(balance(Wallet::Jewel), 0);
    EXPECT_THAT(told, ElementsAre(uiText(str::player::notEnoughJewels), uiText(str::player::notEnoughGold)));
}

// For an ordinary unit the amount does not count: two rewards of 3 leave 2 copies. Unit 1005 is
// one of the lab's zombies, so there the amount is the number of zombies sent to the door.
TEST_F(PlayerRules, UnitRewardsGiveOneCopyOrSoManyZombies) {
    user.addItem(1020, 3);
    EXPECT_TRUE(unit(1020).m_firstObtained);
    user.addItem(1020, 3);
    EXPECT_FALSE(unit(1020).m_firstObtained);
    // Even an amount of 0 hands over the item.
    user.addItem(6004, 0);
    EXPECT_EQ(unit(6004).getInt(UnitStat::Owned), 1);
    user.addItem(1005, 2);
    EXPECT_EQ(lab.m_doorQueue.size(), 2u);
    // Ids without anything behind them are ignored, also when they fall inside a known range, as
    // 1999 does.
    for (const int nothing : {1, 1999, 6999, 10'001, 300'014})
        user.addItem(nothing, 1);

    restart();
    EXPECT_EQ(unit(1020).getInt(UnitStat::Copies), 2);
    // The zombies still waiting at the door are on the floor after a restart, so saving does not
    // lose the queue.
    ASSERT_EQ(lab.m_floor.size(), 2u);
    EXPECT_EQ(lab.m_floor[0]->level(), 3);
}

TEST_F(PlayerRules, RecruitPointsMoveTheirNotification) {
    user.addItem(item::recruitPoint, 1);
    // Three points are full and one takes 10'800 seconds. With one point in hand, two are missing:
    // 2 * 10'800 + 10 = 21'610.
    EXPECT_THAT(deviceLog, Contains(HasSubstr("notification 1 in 21610 s")));
    deviceLog.clear();
    // A reward may lift the points above full. With 6 there is nothing left to wait for, so no new
    // notification is set; the log was cleared so that the earlier one is not found again.
    user.addItem(item::recruitPoint, 5);
    EXPECT_EQ(recruit.points(), 6);
    EXPECT_THAT(deviceLog, testing::Not(Contains(HasSubstr("notification 1 in"))));
}

TEST_F(PlayerRules, WelcomeGiftIsGivenOnce) {
    user.doGiveBookingReward();
    // The second call comes after a reload, so the mark that the gift was given has to be part of
    // the save.
    restart();
    user.doGiveBookingReward();
    EXPECT_EQ(balance(Wallet::Jewel), 3000);
    EXPECT_THAT(told, ElementsAre(uiText(str::player::welcomeGift)));
}

// Windows last eight hours, and one ends at 8:00. A second before that the first query refills to
// 3 and the next one leaves the emptied count at 0; at 8:00 a new window of 28'800 seconds brings
// 3 again.
TEST_F(PlayerRules, TicketsRefillOnceInEachWindow) {
    goToTomorrowAt(8h - 1s);
    for (const auto& [wait, left, tickets] : {std::tuple{0s, 1, 3}, {0s, 1, 0}, {1s, 28'800, 3}, {100s, 28'700, 0}}) {
        clock.advance(wait);
        user.set(UserStat::SubwayTickets, 0);
        // The refill happens inside getRemainTime, so this call must come before the tickets are
        // read.
        EXPECT_EQ(user.getRemainTime(Stamp::SubwayWindowEnd), left);
        EXPECT_EQ(user.getInt(UserStat::SubwayTickets), tickets);
    }
    EXPECT_EQ(user.getInt(UserStat::WorldBossTickets), 0);
}

// Sets all stamps to 23:59 and looks again at midnight, one minute later. Countdowns have lost 60
// seconds, as in 1800 to 1740, while the eight-hour windows have begun anew with 28'800.
TEST_F(PlayerRules, EachStampCountsDownItsOwnTime) {
    goToTomorrowAt(24h - 1min);
    // These two settings are the lengths of their countdowns: 500 seconds become 440, and two
    // hours become 7140 seconds.
    tables().m_characterShopInterval = 500;
    user.m_costumes[0].boughtHours = 2;
    for (int stamp = 0; stamp < static_cast<int>(Stamp::Count); ++stamp)
        user.stamp(static_cast<Stamp>(stamp)) = app::FTGetNow();
    EXPECT_FALSE(user.isFromEarlierDay(Stamp::SevenDayReward));
    clock.advance(1min);
    // A tick is 100 nanoseconds, so a minute has 60 * 10'000'000. Stamps without a countdown
    // answer with the time passed, in ticks and negative.
    constexpr int minuteInTicks = 600'000'000;
    constexpr int left[] = {
        -minuteInTicks, 28'800, 28'800, -minuteInTicks, 1740, 3540,           7140,           -minuteInTicks,
        3540,           3540,   440,    3540,           3540, -minuteInTicks, -minuteInTicks, 0};
    for (int stamp = 0; stamp < std::ssize(left); ++stamp)
        EXPECT_EQ(user.getRemainTime(static_cast<Stamp>(stamp)), left[stamp]) << stamp;
}

// More is due than may be paid: 210 minutes hold seven charges of 1800 seconds, and 13 hours hold
// four points of three hours. Both still rise by one a frame and stop at 3.
TEST_F(PlayerRules, StageJumpsAndRecruitPointsComeBackOneAFrame) {
    user.set(UserStat::StageJumpLimit, 10);
    user.stamp(Stamp::StageJumpCharge) = gametime::plus(app::FTGetNow(), -210min);
    recruit.m_refillStamp = gametime::plus(app::FTGetNow(), -13h);
    for (const int expected : {1, 2, 3, 3}) {
        runFrames(1);
        restart();
        EXPECT_EQ(user.getInt(UserStat::StageJumps), expected);
        EXPECT_EQ(recruit.points(), expected);
        // Set again after the restart, so that the next frame also begins with a limit of 10.
        user.set(UserStat::StageJumpLimit, 10);
    }
    // Once full, the overdue time is dropped and the countdown shows a whole charge.
    EXPECT_EQ(user.getRemainTime(Stamp::StageJumpCharge), 1800);
}

// The two run on different time. The costume follows the clock and ends after its hour, while the
// boost has 1 second of running time, which the jump of an hour does not touch: it lasts through
// 0.9 seconds and is over at 1.1.
TEST_F(PlayerRules, CostumeAndBattleBoostRunOut) {
    user.m_costumes[1].adHours = 1;
    user.m_costumes[1].look = 42;
    user.set(UserStat::Costume, Costume::StageSapphire);
    user.set(UserStat::CostumeFromAd, 1);
    user.stamp(Stamp::CostumeStart) = app::FTGetNow();
    user.setHeroCostume();
    user.m_battleBoost = {.on = true, .level = 2, .remaining = 1};
    // Saving and loading at this point means that everything checked below was restored from the
    // file.
    user.save();
    user.load();
    clock.advance(1h);
    run(0.9f);
    EXPECT_EQ(user.mainHero()->getInt(UnitStat::Look), 42);
    EXPECT_EQ(speed, BattleSpeed::Fastest);

    clock.advance(1s);
    run(0.2f);
    EXPECT_EQ(user.wornCostume(), Costume::None);
    // Without a costume the hero's look comes from the hero table again, not from the 42 set
    // above.
    EXPECT_EQ(user.mainHero()->getInt(UnitStat::Look), tables().getData(user.mainHero()->id(), table::hero::look));
    EXPECT_EQ(speed, BattleSpeed::Normal);
}

// The hour of delivery decides, not the present one. From 20:30, 60 seconds lead to 20:31 and are
// allowed, while 3600 lead to 21:30 and are not. The night option lifts that limit, but switching
// notifications off overrides it even for a delay of 0.
TEST_F(PlayerRules, NotificationsKeepQuietAtNight) {
    goToTomorrowAt(20h + 30min);
    EXPECT_TRUE(user.getPushOn(UserDataManagerBase::PushKind::Any, 60));
    EXPECT_FALSE(user.getPushOn(UserDataManagerBase::PushKind::Any, 3600));
    user.m_options.nightNotification = true;
    EXPECT_TRUE(user.getPushOn(UserDataManagerBase::PushKind::Any, 3600));
    user.m_options.pushNotification = false;
    EXPECT_FALSE(user.getPushOn(UserDataManagerBase::PushKind::Any, 0));
}

// Six minutes give 12 stages. From stage 0 these pay 1000 to 1011, 12'066 in all; five minutes pay
// nothing. Past twelve hours the count stays at 1440, though the level still rises with the time
// away.
TEST_F(PlayerRules, TimeAwayPaysTwoStagesAMinuteForTwelveHours) {
    useSimpleStageGold();
    // Stages beyond the best one become repeats. From 90, the ten stages to 100 pay 1090 to 1099,
    // or 10'945, and the other 1430 repeat at 1099. Starting at the best stage repeats at 1100,
    // and starting above it falls back to it.
    const struct {
        std::chrono::minutes away;
        int stage, best;
        bool advance;
        int end, repeats, fullGold, level;
    } cases[] = {
        {5min, 0, 100, true, 0, 0, 0, 0},
        {6min, 0, 100, true, 12, 0, 12'066, 0},
        {6min, 195, 300, true, 207, 0, 14'406, 0},
        {6min, 10, 100, false, 10, 12, 12 * 1010, 0},
        {6min, 150, 100, true, 100, 12, 12 * 1100, 0},
        {13h, 90, 100, true, 100, 1430, 10'945 + 1430 * 1099, 0},
        {24h, 100, 100, true, 100, 1440, 1440 * 1100, 1},
        {200h, 100, 100, true, 100, 1440, 1440 * 1100, 3},
    };
    for (const auto& [away, stage, best, advance, end, repeats, fullGold, level] : cases) {
        SCOPED_TRACE(fmt::format("{} minutes from stage {}", away.count(), stage));
        leaveAt(stage, best);
        clock.advance(away);
        reported.clear();
        user.checkOffLine(advance);
        const OfflineResult& result = user.m_offline;
        EXPECT_EQ(std::tuple(result.ready, result.stages.end, result.stages.repeats, result.level),
                  std::tuple(fullGold > 0, end, repeats, level));
        EXPECT_EQ(result.gold, fullGold / 2);
        // The count given to the vector is a bool, so the list has one entry or none. The entry
        // says LEVEL=1 even when the result has level 3.
        EXPECT_EQ(reported, std::vector<std::string>(level > 0, "OFFLINE_REWARD_24 LEVEL=1"));
    }
    // checkOffLine works out the pay but does not credit it, so the wallet is still empty after
    // all the cases.
    EXPECT_EQ(balance(Wallet::Gold), 0);
}

// A damaged main file could hold any stamp, an empty one the year 1601.
TEST_F(PlayerRules, TimeAwayIsPaidOnlyFromTheStampOfASoundMainFile) {
    const std::string mainPath = pathOf(UserDataManagerBase::SAVE_FILE_NAME);
    const auto empty = [](const rt::Bytes&) { return rt::Bytes(); };
    // The comma operator changes the parameter, which is already a copy, and then returns it.
    const auto halved = [](rt::Bytes bytes) { return bytes.resize(bytes.size() / 2), bytes; };
    // Flips one bit and keeps the length, so only a check of the contents can notice it.
    const auto flipped = [](rt::Bytes bytes) { return bytes[bytes.size() / 2] ^= 1, bytes; };
    const auto unchanged = [](const rt::Bytes& bytes) { return bytes; };
    const struct {
        std::string_view damage;
        std::function<rt::Bytes(rt::Bytes)> change;
        bool pays;
    } cases[] = {{"none", unchanged, true},
                 {"emptied", empty, false},
                 {"halved", halved, false},
                 {"a flipped byte", flipped, false}};
    for (const auto& [damage, change, pays] : cases) {
        SCOPED_TRACE(damage);
        leaveAt(100, 100);
        user.save();
        storage.write(mainPath, change(*storage.read(mainPath)));
        clock.advance(2h);
        // The damage is done to storage, so the player data must be loaded again before it can
        // matter.
        restart();
        user.checkOffLine(true);
        EXPECT_EQ(user.m_offline.ready, pays);
        // Holds for the damaged files too: even where nothing is paid, no time beyond the two real
        // hours may appear.
        EXPECT_LE(user.m_offline.awayTime, gametime::Ticks(2h));
    }
}

// Ten minutes give 20 stages; 12.5% more makes 22.5, counted as 22. The 10% on gold turns 1000
// into 1100 a stage, and the world's factor halves the sum.
TEST_F(PlayerRules, ResearchRaisesTheOfflinePayWhichOnlyTheNormalStageGives) {
    useSimpleStageGold();
    unlock(research(LabResearch::OfflineStages), 1250);
    unlock(research(LabResearch::OfflineGold), 1000);
    leaveAt(0, 0);
    clock.advance(10min);
    inNormalStage = false;
    // A call outside the normal stage must leave the stamp alone, since the next call still pays
    // for the full ten minutes.
    user.checkOffLine(true);
    EXPECT_FALSE(user.m_offline.ready);
    inNormalStage = true;
    user.checkOffLine(true);
    EXPECT_EQ(user.m_offline.gold, 22 * 1100 / 2);
}

// Thirty minutes from stage 5 reach 65 and pay 1005 to 1064, which is 62'070. The percentage is
// the share of twelve hours, 30 of 720 minutes, cut to 4. What goes past the best stage counts as
// overflow, and a clock set back gives nothing.
TEST_F(PlayerRules, WorldMapEstimatesOtherWorldsFromTheirFiles) {
    useSimpleStageGold();
    const struct {
        std::chrono::minutes away;
        int stage, reached, overflow, percent, fullGold;
    } cases[] = {
        {30min, 5, 65, 0, 4, 62'070},
        {5min, 5, 15, 0, 0, 0},
        {30min, 95, 100, 55, 4, 5485 + 55 * 1099},
        {20h, 100, 100, 1440, 100, 1440 * 1100},
        {-20h, 5, 5, 0, 0, 0},
    };
    const auto& zones = user.m_worlds->m_zones;
    for (const auto& [away, stage, reached, overflow, percent, fullGold] : cases) {
        user.changeWorld(1);
        leaveAt(stage, 100);
        // World 1 has to be left before the clock moves, because the estimate is made for worlds
        // other than the current one.
        user.changeWorld(0);
        clock.advance(away);
        user.m_worlds->loadOffLineData();
        const ZoneProgress& progress = zones[1].progress;
        EXPECT_EQ(std::tuple(progress.reachedPosition, progress.overflowStages, progress.offlinePercent),
                  std::tuple(reached, overflow, percent));
        EXPECT_EQ(progress.offlineGold, fullGold / 2);
        // Stages are shown counted from 1, so index 65 reads as 66, and the best index 100 gives
        // the 101.
        EXPECT_EQ(progress.text, fmt::format("Stage:{}/101", reached + 1));
    }
    // The current world gets no estimate, and world 2, which was not entered here, has nothing to
    // show.
    EXPECT_EQ(zones[0].progress.text, "");
    EXPECT_EQ(zones[2].progress.offlineGold + zones[2].progress.offlinePercent, 0);

    // A damaged file's stamp could lie years back.
    user.changeWorld(1);
    leaveAt(5, 100);
    user.changeWorld(0);
    clock.advance(20h);
    rt::Bytes damaged = *storage.read(pathOf("marrowgate2.dat1"));
    damaged[damaged.size() / 2] ^= 1;
    storage.write(pathOf("marrowgate2.dat1"), damaged);
    user.m_worlds->loadOffLineData();
    EXPECT_EQ(zones[1].progress.offlinePercent, 0);
    EXPECT_EQ(zones[1].progress.offlineGold, 0);

    clock.advance(40h);
    storage.remove(pathOf("marrowgate2_lab.dat1"));
    user.m_worlds->loadOffLineData();
    EXPECT_EQ(zones[1].progress.offlineGold, 0);
}

TEST_F(PlayerRules, ClockSetBackPaysNothingAndTheTimersGoOnAfterwards) {
    // Drives each timed feature once and then reads whether it paid or is due. The calls come
    // first because the flags in the array are set by them: the subway query refills, the frames
    // add charges and points, and checkUpgrade renews the notices.
    const auto dues = [&] {
        user.getRemainTime(Stamp::SubwayWindowEnd);
        runFrames(10);
        user.checkOffLine(true);
        user.m_squads[0]->getCanEarnGold();
        user.checkUpgrade();
        return std::array{user.m_offline.gold > 0,
                          user.m_squads[0]->m_earnedGold > 0,
                          recruit.canRecruit(),
                          user.get(UserStat::StageJumps) > 0,
                          user.m_notices.subway,
                          user.m_notices.sevenDayReward,
                          !user.m_dailyQuests[0].m_claimed,
                          user.getRemainTime(Stamp::Return) <= 0};
    };
    // Opens the current window first, so the tickets taken away next are not refilled until
    // another window begins.
    user.getRemainTime(Stamp::SubwayWindowEnd);
    user.set(UserStat::SubwayTickets, 0);
    user.m_dailyQuests[0].m_claimed = true;
    for (const Stamp spent : {Stamp::StageJumpCharge, Stamp::SevenDayReward, Stamp::Return})
        user.stamp(spent) = app::FTGetNow();
    recruit.m_refillStamp = app::FTGetNow();
    user.save();

    const auto now = clock.now();
    // Each step back is measured from the saved moment, so they do not add up, and the last one,
    // 0s, returns to it. Nothing may be due at any of them, neither in the running game nor after
    // saving and loading.
    for (const std::chrono::seconds back : {1s, 9 * 3600s, 400 * 86'400s, 0s}) {
        clock.set(now - back);
        EXPECT_THAT(dues(), testing::Each(false)) << back.count();
        user.save();
        restart();
        EXPECT_THAT(dues(), testing::Each(false)) << back.count();
        // The squad waits about one whole hour, however far the clock was moved; the shift must
        // not lengthen its countdown.
        EXPECT_THAT(user.m_squads[0]->m_goldCountdown, testing::FloatNear(3600, 1));
    }
    // A day past the original moment everything is due, so the steps back did not leave a stamp
    // stuck.
    clock.advance(24h);
    EXPECT_THAT(dues(), testing::Each(true));
}

// The goal is 100 + 50 * step + perSquare * step², rounded up to the place given by digits: with
// 3, step 19 makes 1050 into 2000, while step 18 is exactly 1000. The reward is 10 + 1.5 * step,
// cut down, so step 3 gives 14.
TEST_F(PlayerRules, MainQuestGoalsAndRewardsGrowByStep) {
    namespace column = table::mainQuest;
    const struct {
        int perSquare, digits, step, goal, reward;
    } cases[] = {{0, 1, 0, 100, 10},   {0, 1, 1, 150, 11},   {0, 1, 2, 200, 13}, {0, 2, 1, 200, 11},
                 {0, 3, 18, 1000, 37}, {0, 3, 19, 2000, 38}, {7, 0, 3, 313, 14}};
    QuestInfo& quest = user.m_mainQuests[0];
    for (const auto& [perSquare, digits, step, goal, reward] : cases) {
        setCells(tables().m_mainQuest, 0,
                 {{column::goal, 100},
                  {column::goalPerStep, 50},
                  {column::goalPerSquare, perSquare},
                  {column::roundingDigits, digits},
                  {column::amount, 10},
                  {column::amountTenths, 15}});
        quest.m_step = step;
        user.setMainQuestData(quest);
        EXPECT_EQ(quest.m_goal, goal) << step;
        EXPECT_EQ(quest.reward().amount, reward) << step;
    }
    // The last case had step 3, so the previous goal is that of step 2: 100 + 100 + 7 * 4 = 228.
    EXPECT_EQ(quest.m_previousGoal, 228);
}

TEST_F(PlayerRules, AchievementIsReportedOnlyOnTheGoalItself) {
    QuestInfo& kills = user.m_mainQuests[static_cast<int>(eAchieveType::Kills)];
    kills.m_goal = 10;
    kills.m_step = 2;
    // Jumps from 0 to 11, past the goal of 10. The notice lights up, but nothing is reported, as
    // the progress did not land on the goal.
    user.updateMainQuest(eAchieveType::Kills, 11);
    EXPECT_TRUE(user.m_notices.mainQuest);
    // One more kill now gives exactly 10, which is reported with step + 1, so 3.
    kills.m_progress = 9;
    user.updateMainQuest(eAchieveType::Kills, 1);
    user.updateMainQuest(static_cast<eAchieveType>(9), 1);

    user.requestAchievements(3, 5);
    // An amount of 0, a number without an achievement and a history type out of range all add no
    // entry to the list below.
    user.requestAchievements(3, 0);
    user.requestAchievements(20, 5);
    user.addHistories(eHistoryType::EliteZombieKills, 4);
    user.addHistories(eHistoryType::Count, 4);
    user.submitLeaderBoardScore(UserDataManagerBase::KillBoard::Elite);
    EXPECT_THAT(reported, ElementsAre(kills.m_key + " 3", "ACCOUNT_LEVELUP 5", "ZOMBIE_KILL_ELITE 4"));
}

// Levels are summed over the units, 4 + 2 = 6, while copies and enchants each count the one made
// here.
TEST_F(PlayerRules, UnitQuestsAreCountedFromTheUnits) {
    unit(1020).addCopy();
    unit(1020).doLevelUp(user, 4, false);
    unit(1002).doLevelUp(user, 2, false);
    unit(1021).doEnchant(user, false);
    const auto progress = [&](eAchieveType type) { return user.m_mainQuests[static_cast<int>(type)].m_progress.get(); };
    EXPECT_EQ(progress(eAchieveType::UnitLevels), 6);
    EXPECT_EQ(progress(eAchieveType::UnitsOwned), 1);
    EXPECT_EQ(progress(eAchieveType::Enchants), 1);
}

// The first set asks for stages 19 and 39. Later ones ask for 50 * sets + 24 and 50 * sets + 49,
// so 74 and 99 after one set. With period 2 the zombie 1012 ends the set after two are done but
// not after three; a period of 0 must not be divided by.
TEST_F(PlayerRules, GuideSetsRaiseTheStageGoalsAndSomeEndWithAZombie) {
    addTable("guide_quest0", test::IntRows(12, {0, item::jewel, 50, 25}));
    const struct {
        int setsDone, period, firstGoal, secondGoal, reward;
    } cases[] = {{0, 0, 19, 39, 1012},
                 {1, 0, 74, 99, item::jewel},
                 {1, -1, 74, 99, 1012},
                 {2, 2, 124, 149, 1012},
                 {3, 2, 174, 199, item::jewel}};
    for (const auto& [setsDone, period, firstGoal, secondGoal, reward] : cases) {
        user.set(UserStat::GuideSetsDone, setsDone);
        // The period is read while the quests are built, so it is set before initGuideQuest.
        setBaseData({{table::baseData::guideZombiePeriod, period}});
        user.initGuideQuest();
        auto& quests = user.m_guideQuests;
        EXPECT_EQ(std::tuple(quests[1].m_goal.get(), quests[5].m_goal.get(), quests.back().reward().id),
                  std::tuple(firstGoal, secondGoal, reward));
    }
}

TEST_F(PlayerRules, OnlyTheCurrentGuideQuestAdvancesAndIsAnnouncedOnce) {
    user.set(UserStat::GuideQuest, eGuideQuestType::Return);
    user.updateGuideQuest(eGuideQuestType::Enchant, 1);
    EXPECT_EQ(user.m_guideQuests[3].m_progress + user.m_guideQuests[4].m_progress, 0);

    // Makes both quests in the loop easy to finish: one needs a single step, the other is met by
    // the best stage of 500.
    user.m_guideQuests[3].m_goal = 1;
    user.set(UserStat::BestStage, 500);
    for (const eGuideQuestType type : {eGuideQuestType::Return, eGuideQuestType::ReachFurtherStage}) {
        user.set(UserStat::GuideQuest, type);
        // The first update completes the quest and puts it on the banner. The second finds it
        // complete and leaves the emptied banner alone, though the notice stays lit.
        for (const bool announced : {true, false}) {
            user.m_guideBanner = {};
            user.updateGuideQuest(type, 1);
            EXPECT_EQ(user.m_guideBanner.quest, announced ? user.currentGuideQuest() : nullptr);
            EXPECT_TRUE(user.m_notices.guideQuest);
        }
    }
}

TEST_F(PlayerRules, DailyQuestsEndWithAllDoneAndResetOnceADay) {
    for (int quest = 0; quest < 6; ++quest) {
        // An amount of 0 adds no progress and merely renews the notice, which must stay dark until
        // the sixth quest is claimed.
        user.updateDailyQuest(eDailyQuestType::Merge, 0);
        EXPECT_FALSE(user.m_notices.dailyQuest);
        user.m_dailyQuests[quest].m_claimed = true;
    }
    // Type 7 lies past the seven quests, which have the indices 0 to 6, and is ignored.
    user.updateDailyQuest(static_cast<eDailyQuestType>(7), 1);
    user.updateDailyQuest(eDailyQuestType::Merge, 1);
    user.set(UserStat::NoonSupplyTaken, 1);
    user.checkUpgrade();
    EXPECT_TRUE(user.m_dailyQuests[6].isComplete() && user.m_notices.dailyQuest);

    goToTomorrowAt(0s);
    user.checkUpgrade();
    EXPECT_FALSE(user.m_dailyQuests[0].m_claimed || user.m_notices.dailyQuest);
    EXPECT_EQ(user.getInt(UserStat::NoonSupplyTaken), 0);
    // Progress made after the reset has to outlast another checkUpgrade on the same day, which
    // shows that the reset is not repeated.
    user.updateDailyQuest(eDailyQuestType::Merge, 1);
    user.checkUpgrade();
    EXPECT_EQ(user.m_dailyQuests[0].m_progress, 1);
}

// The dots are renewed by checkUpgrade, so each change of state is followed by a call to it. At
// first no unit is owned and no tickets are held, which keeps those dots dark despite the gold.
TEST_F(PlayerRules, RedDotsShowOnlyWhatThePlayerCanDo) {
    const Notices& dots = user.m_notices;
    user.addGold(VXInteger(10) ^ 20);
    user.set(UserStat::AccountLevel, 1000);
    user.checkUpgrade();
    EXPECT_TRUE(dots.accountReward && dots.heroUpgrade && dots.heroBattle && dots.sevenDayReward && dots.general);
    EXPECT_FALSE(dots.unitUpgrade || dots.unitBook || dots.subway || dots.worldBoss);

    user.set(UserStat::AccountLevel, 1);
    // With as many rewards taken as the table has rows, none is left to claim.
    user.set(UserStat::AccountRewardsTaken, tables().m_rewardAccountLevel.m_rows);
    user.set(UserStat::WorldBossTickets, 1);
    unit(1020).addCopy();
    user.checkUpgrade();
    EXPECT_TRUE(dots.unitUpgrade && dots.anyUpgrade && dots.unitBook && dots.worldBoss);
    EXPECT_FALSE(dots.accountReward || dots.heroUpgrade);
}

// Entries from 1000 stand for heroes and lower ones for units: 1000 is the main hero and 3 the
// unit at index 3. 1003 and 900 name nobody and give null, as do indices before and after the
// list.
TEST_F(PlayerRules, ListsAndRecordsAnswerNothingOutsideTheirRange) {
    user.m_playerList.clear();
    for (const int entry : {1000, 3, 1003, 900})
        user.m_playerList.add(entry);
    std::vector<PlayerInfo*> found;
    for (int index = -1; index <= 4; ++index)
        found.push_back(user.getPlayerInList(index));
    EXPECT_THAT(found, ElementsAre(nullptr, user.mainHero(), user.unitAt(3), nullptr, nullptr, nullptr));
    // The list holds 200 entries; further ones are dropped without growing it.
    for (int entry = 0; entry < 300; ++entry)
        user.m_playerList.add(0);
    EXPECT_EQ(user.m_playerList.count, 200);

    user.setBattleContentOpenLevel(110'000, 7);
    // A level for an unknown id is not stored, and reading that id gives the 7 set for 110'000.
    user.setBattleContentOpenLevel(12'345, 8);
    EXPECT_EQ(user.getBattleContentsOpenLevel(12'345), 7);
    EXPECT_TRUE(user.checkNewZombie(10'001));
    user.saveNewZombie(10'001);
    EXPECT_FALSE(user.checkNewZombie(10'001) || user.checkNewZombie(10'002));

    // A level far above the tables must not lead to lookups that miss.
    user.set(UserStat::AccountLevel, 5000);
    user.checkAccountOpenContents();
    EXPECT_THAT(rt::contentMisses().list(), IsEmpty());
}

// 59 minutes earn nothing, 60 earn 100, and 600 would be ten hours but stop at the cap of eight,
// so 800. The closed squad adds nothing to the sum.
TEST_F(PlayerRules, SquadsEarnByTheWholeHourUpToTheirCap) {
    namespace column = table::defenceForce;
    for (const int row : {0, 1})
        setCells(tables().m_defenceForce, row, {{column::goldPerHour, 100}, {column::capHours, 8}});
    user.initDefenceForce();
    const auto start = clock.now();
    for (const auto& [minutes, gold] : {std::pair{59, 0}, {60, 100}, {600, 800}}) {
        // Set from the fixed start, so the minutes in the rows are totals and not additions.
        clock.set(start + std::chrono::minutes(minutes));
        for (const auto& squad : user.m_squads)
            squad->m_goldCountdown = 0;
        user.m_squads[1]->getCanEarnGold();
        runFrames(1);
        EXPECT_EQ(user.m_squadGold, gold);
    }

    DefenceForce& bought = *user.m_squads[1];
    g->m_frameTime = 1;
    // Opening takes time: the squad is still closed after 300 seconds and open one second later.
    // It begins with no gold, whatever time passed before it opened.
    bought.doOpen();
    run(300);
    EXPECT_FALSE(bought.isOpen());
    run(1);
    EXPECT_TRUE(bought.isOpen());
    EXPECT_EQ(bought.m_earnedGold, 0);
}

// Five figures end as three zombies: 99 names none, and the others exceed what a squad takes. Unit
// 4711 does not exist, so m_unit is null and its users have to expect that.
TEST_F(PlayerRules, SquadsDropUnknownAndSurplusFigures) {
    replaceTable(tables().m_defenceForce, {{0, 1, 0, 4711, 8, 100}}, {{"1|99|2|3|1"}});
    user.initDefenceForce();
    EXPECT_EQ(user.m_squads[0]->m_zombies.size(), 3u);
    EXPECT_EQ(user.m_squads[0]->m_unit, nullptr);
}

TEST_F(PlayerRules, ShuffleSpendsAPointAndStartsTheClockOnlyFromFull) {
    // The second column is the weight. With 0 against 10'000 the draw must give 1014, which makes
    // the result certain, and its price of 70 shows that the right row was used.
    replaceTable(tables().m_recruit, {{1013, 0, 0, 1}, {1014, 10'000, 0, 70}});
    recruit.set(RecruitStat::Points, 3);
    recruit.set(RecruitStat::FreeTries + 1, 0);
    recruit.doShuffle();
    EXPECT_EQ(std::tuple(recruit.getInt(RecruitStat::Unit), recruit.getInt(RecruitStat::JewelPrice + 1),
                         recruit.getInt(RecruitStat::FreeTries + 1)),
              std::tuple(1014, 70, 3));
    // The first shuffle left full points and started the clock. The second, 61 minutes later, does
    // not restart it: 10'800 - 3660 seconds remain. The slot's own hour was over and begins again
    // at 3600.
    clock.advance(61min);
    EXPECT_EQ(recruit.getSlotRemainTime(1), 0);
    recruit.doShuffle();
    EXPECT_EQ(std::tuple(recruit.points(), recruit.getRemainTime(), recruit.getSlotRemainTime(1)),
              std::tuple(1, 10'800 - 61 * 60, 3600));

    // With a total weight of 0 nothing can be drawn, so the last unit stays. The first shuffle
    // still spends the remaining point, and the second has none to spend and does not go below 0.
    replaceTable(tables().m_recruit, {{1013, 0, 0, 1}});
    recruit.doShuffle();
    recruit.doShuffle();
    EXPECT_EQ(std::pair(recruit.points(), recruit.getInt(RecruitStat::Unit)), std::pair(0, 1014));
}

TEST_F(PlayerRules, CharacterShopRepeatsAUnitOnlyWhenItMust) {
    // Gathers both parts of the offer into one set, so a unit offered twice makes the set smaller.
    const auto offered = [&] {
        std::set<int> ids(user.m_shopOffer.ordinary.begin(), user.m_shopOffer.ordinary.end());
        ids.insert(user.m_shopOffer.special.begin(), user.m_shopOffer.special.end());
        return ids;
    };
    for (int round = 0; round < 20; ++round) {
        std::set<int> both = offered();
        user.doRegenCharacterShop();
        both.merge(offered());
        // Two offers in a row hold six units each; twelve different ids mean no repeat within an
        // offer or from one to the next.
        EXPECT_EQ(both.size(), 12u);
        EXPECT_EQ(unit(user.m_shopOffer.ordinary[3]).rarity(), rarity::rare);
        EXPECT_EQ(unit(user.m_shopOffer.special[1]).rarity(), rarity::epic);
    }

    // With two rare units left, the second offer has to repeat them. The places no unit can fill
    // hold 0.
    replaceTable(tables().m_unit, {{0, 1031, 0, 0, 0, 0, rarity::rare}, {0, 1032, 0, 0, 0, 0, rarity::rare}});
    user.setRndCharacterShop();
    user.setRndCharacterShop();
    EXPECT_THAT(offered(), ElementsAre(0, 1031, 1032));
}

// 1250 stands for 12.5% and is cut, not rounded, to 12 before it replaces [num]. The texts are
// loaded before initCostume, which builds the description from them.
TEST_F(PlayerRules, CostumeDescriptionShowsWholePercent) {
    addStringList("string_costume", {"+[num]% gold"});
    tables().m_labDescs.load("string_costume");
    addTable("hero_costume", {{0, 1, 0, 1250, 100, 1, 2}});
    user.initCostume();
    EXPECT_EQ(user.m_costumes[0].description, "+12% gold");
}

} // namespace
