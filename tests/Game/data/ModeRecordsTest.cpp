/*
 * Checks the records of three battle modes against the real content: the hero battle, the subway
 * and the world boss. Hero decks are packed into a number and a text, unpacked again, and written
 * to and read from a save file, so both directions must agree. The subway and boss tests put small
 * tables of their own in place before calling the loader, because the loaders read them at that
 * moment. The fixture loads the texts and tables and then sets up a fresh user for each test.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/save/SaveFile.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Packs a unit into one number: the unit in bits 0 to 5, the level in 6 to 23, the enchant level
// in 24 to 39 and the grade from 40 up. Unit 8 at level 1 gives 8 + 64 = 72. Nothing is masked, so
// a value too wide for its field would spill into the next.
constexpr std::uint64_t unitCode(std::uint64_t unit, std::uint64_t level, std::uint64_t enchant, std::uint64_t grade) {
    return unit | level << 6 | enchant << 24 | grade << 40;
}

class ModeRecords : public testing::Test, public test::TestGraphics {
protected:
    ModeRecords() : TestGraphics(test::Content::RealPack) {
        g->loadStrData();
        tables().loadExcelData();
        user.init();
    }

    // Index 2 is left out because the skill text has just four pairs of digits, for the skills 0,
    // 1, 3 and 4.
    static std::vector<int> skillLevels(const PlayerInfo& unit) {
        return {unit.m_skill[0].level(), unit.m_skill[1].level(), unit.m_skill[3].level(), unit.m_skill[4].level()};
    }

    UserDataManagerBase& user = userData();
    HeroBattleInfo& heroes = *user.m_heroBattle;
};

// Unit 1020 travels as 8, and the slot's variant 2 arrives as its grade. The level has 18 bits and
// is cut to 262'142, and a skill has two digits, so 120 arrives as 99. The stats are not sent, so
// the receiving side has to work out the hit points.
TEST_F(ModeRecords, DeckUnitSurvivesItsTripAsAScore) {
    PlayerInfo& mine = *user.findUnit(1020);
    mine.addCopy();
    heroes.addSlot(&mine);
    heroes.m_slotVariant[0] = 2;
    mine.set(UnitStat::Enchant, 7);
    mine.m_skill[0].set(SkillStat::Level, 120);
    mine.m_skill[3].set(SkillStat::Level, 4);
    for (const auto& [level, sent] : {std::pair{70'000, 70'000}, {300'000, 262'142}}) {
        mine.set(UnitStat::Level, level);
        EXPECT_EQ(heroes.getNetDeckPlayerBaseInfo(0), unitCode(8, sent, 7, 2));
        PlayerInfo theirs;
        HeroBattleInfo::setNetDeckPlayer(theirs, unitCode(8, sent, 7, 2), heroes.getNetDeckPlayerSkillInfo(0));
        EXPECT_EQ(std::tuple(theirs.id(), theirs.level(), theirs.grade()), std::tuple(1020, sent, 2));
        EXPECT_THAT(skillLevels(theirs), ElementsAre(99, testing::_, 4, testing::_));
        EXPECT_GT(theirs.get(UnitStat::MaxHp), 0);
    }
    // An empty slot is sent as zero and a text of eight zeros.
    EXPECT_EQ(heroes.getNetDeckPlayerBaseInfo(1), 0u);
    EXPECT_EQ(heroes.getNetDeckPlayerSkillInfo(1), "00000000");
}

TEST_F(ModeRecords, HostileDeckIsMadeHarmless) {
    PlayerInfo unit;
    for (const int noUnit : {0, 46, 63}) {
        HeroBattleInfo::setNetDeckPlayer(unit, unitCode(noUnit, 1, 0, 0), "");
        EXPECT_EQ(unit.id(), 0);
    }
    // The text is read in pairs: "-5" is raised to 1, "07" gives 7, the lone "0" is raised to 1
    // and the missing fourth pair counts as 1. Level 0 becomes 1, and the grade 15 falls back to
    // 0.
    HeroBattleInfo::setNetDeckPlayer(unit, unitCode(8, 0, 65'535, 15), "-5070");
    EXPECT_EQ(std::tuple(unit.id(), unit.level(), unit.grade()), std::tuple(1020, 1, 0));
    EXPECT_THAT(skillLevels(unit), ElementsAre(1, 7, 1, 1));

    // The number 8 is still in range, but its row is gone. The object held 1020 from the call
    // before, so the id must be cleared and not just left alone.
    tables().m_unit.release();
    HeroBattleInfo::setNetDeckPlayer(unit, unitCode(8, 1, 0, 0), "");
    EXPECT_EQ(unit.id(), 0) << "a unit that this game's table lacks";
}

TEST_F(ModeRecords, HeroFileKeepsTheOpponentsOfItsOwnWorld) {
    EnemyInfo& enemy = heroes.m_enemies[0];
    enemy.m_userId = "id";
    enemy.m_name = "Ann";
    enemy.m_rank = 4;
    enemy.m_points = 1300;
    enemy.m_country = 5;
    enemy.m_fought = enemy.m_myDown[0] = heroes.m_enemiesFound = true;
    HeroBattleInfo::setNetDeckPlayer(enemy.m_deck[0], unitCode(8, 50, 6, 1), "02030405");
    heroes.stampPeriod();

    const rt::Bytes stored = heroes.encode().seal();
    const SaveImage image(stored);
    SaveReader file(image);
    // Each call moves the reader on, so these checks must follow the order of the fields in the
    // file.
    const auto ints = [&](int count) {
        std::vector<int> values(count);
        std::ranges::generate(values, [&] { return file.readSint32(); });
        return values;
    };
    EXPECT_THAT(ints(8), ElementsAre(-1, 0, -1, 0, -1, 0, 1, 0));
    file.readStamp();
    EXPECT_EQ(file.readStringJ(), "id");
    EXPECT_EQ(file.readStringJ(), "Ann");
    // The deck is stored unpacked: the full id 1020, level 50, enchant 6 and grade 1, then the
    // four skill levels 2 to 5.
    EXPECT_THAT(ints(15), ElementsAre(4, 1300, 1, 0, 5, 1020, 50, 6, 1, 2, 3, 4, 5, 0, 1));

    heroes.save();
    // Resetting before the load makes sure that the data comes from the file and not from memory.
    // It also drops the period stamp, so new opponents may be drawn.
    heroes.reset();
    EXPECT_EQ(enemy.m_name, "");
    EXPECT_TRUE(heroes.canResetToReloadBattleInfo());
    ASSERT_TRUE(heroes.load());
    EXPECT_EQ(heroes.encode().seal(), stored);
    EXPECT_GT(enemy.m_deck[0].get(UnitStat::MaxHp), 0);
}

TEST_F(ModeRecords, OpponentsCanBeDrawnOnceInSixHours) {
    // Moves the clock to one second before the sixth hour of the next game day.
    clock.advance(24h - std::chrono::seconds(gametime::secondsSince(user.getDefaultDayTime())) + 6h - 1s);
    EXPECT_EQ(heroes.getResetTime(), 21'600);
    EXPECT_EQ(heroes.getRemainTimeToReloadBattleInfo(), 1);
    heroes.stampPeriod();
    EXPECT_FALSE(heroes.canResetToReloadBattleInfo());
    // The periods are fixed parts of the day and do not count from the last draw. One second after
    // drawing, the next period has begun, which ends at 43'200 seconds, the twelfth hour.
    clock.advance(1s);
    EXPECT_EQ(heroes.getResetTime(), 43'200);
    EXPECT_TRUE(heroes.canResetToReloadBattleInfo());
}

// The first level keeps two rewards, moved up so that no gap remains, and takes its enemies from
// group 2. The second has the same group number but names enemy 11001 itself and gets that one
// alone. Group 99 does not exist, so the third has no enemy. An unknown buff name counts as no
// buff.
TEST_F(ModeRecords, SubwayLevelsSkipEmptyRewardsAndKnowTheirEnemies) {
    addTable("enemy_group", {{2, 10001, 3, 10002, 1, 0, 0, 0, 0, 0, 0}});
    addTable("subway", {{1, 40, 2, 0, 0, 0, 9, 5, 50, 0, 9, 7, 70, 8000, 0, 0}, {2, 60, 2, 1, 11001}, {3, 80, 99}},
             {{"ATT", "NONE", "nonsense"}, {}, {}});
    InfinityBattleInfo& subway = *user.m_subway;
    subway.loadLevelData();
    ASSERT_EQ(subway.levelCount(), 3);
    const INFINITY_LEVELDATA& first = subway.m_levels[0];
    EXPECT_EQ(first.m_rewardCount, 2);
    EXPECT_EQ(std::pair(first.m_rewards[1].id, first.m_rewards[1].amount.get()), std::pair(7, 70));
    EXPECT_EQ(first.m_penaltyBuffs[0].type(), BuffType::Attack);
    EXPECT_EQ(first.m_penaltyBuffs[0].amount(), 8000);
    EXPECT_EQ(first.m_penaltyBuffs[2].type(), BuffType::None);
    EXPECT_EQ(first.m_enemyGroup[1].id, 10002);
    EXPECT_EQ(subway.m_levels[1].m_enemyGroup[0].id, 11001);
    EXPECT_EQ(subway.m_levels[1].m_enemyGroup[1].id, 0);
    EXPECT_EQ(subway.m_levels[2].m_enemyGroup[0].id, 0);
}

TEST_F(ModeRecords, WorldBossPhasesShortenAndHitHarder) {
    addTable("share_boss", {{0, 0, 5000, 0, 0, 0, 0, 0, 30'000, 11'000, 20'000, 10'000, 5000, 1000}},
             {{"1|2|3|4", "10|20|30|40", "5|6|7|8"}});
    WorldBossBattleInfo& boss = *user.m_worldBoss;
    // A leftover value shows that loading also clears the damage.
    boss.m_damage = 99;
    boss.loadWorldBossInfo();
    EXPECT_EQ(boss.m_bossId, 17001);
    EXPECT_EQ(boss.m_bossHp, 5'000'000'000);
    EXPECT_EQ(boss.m_damage, 0);
    EXPECT_EQ(boss.m_tiers[3].amount, 40);
    EXPECT_EQ(boss.m_tiers[7].amount, 8);
    // The first phase lasts 30 seconds, the later ones 20 less 5 per finished phase, but at least
    // 10: 15, 10, 10. A phase ends only once its time is exceeded, and the extra 0.01 second is
    // not carried over. The growth starts at 1.1 and gains 0.1 per phase.
    for (const auto& [seconds, growth] : {std::pair{30.0f, 1.2f}, {15.0f, 1.3f}, {10.0f, 1.4f}, {10.0f, 1.5f}}) {
        EXPECT_FALSE(boss.procBattle(seconds));
        EXPECT_TRUE(boss.procBattle(0.01f));
        EXPECT_FLOAT_EQ(boss.attackGrowth(), growth);
    }
}

} // namespace
