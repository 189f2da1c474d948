/*
 * Fills single table rows with round numbers and checks what units, skills, buffs, prices and
 * decks compute from them. The fixture gives the soldier a complete row, and a case then changes a
 * few cells or replaces a skill and computes again with calBaseStat() or skillAt(). Results depend
 * on that order, since a changed cell shows up only after a new computation. Ratios are mostly
 * ten-thousandths, so 1000 is 10%; many buff amounts count from 10,000 as no change, so 12,000 is
 * a rise of 20%. The deck cases use the player data directly, without the soldier's row.
 */
#include "Game/data/units/PassiveStats.h"
#include "Game/data/units/UpgradeItems.h"
#include "content/strings/player.h"
#include "content/strings/skills.h"
#include "content/tables/active_skill.h"
#include "content/tables/base_unit.h"
#include "content/tables/hero.h"
#include "content/tables/passive_skill.h"
#include "content/tables/unit.h"
#include "content/tables/zombie.h"
#include "tests/Game/data/PlayerData.h"

#include <fmt/format.h>

namespace {

using testing::ElementsAre;
using enum UnitStat;

constexpr int soldierId = 1020;
constexpr int activeId = 2001;
constexpr int passiveId = 3001;

class Definitions : public test::PlayerData {
protected:
    // A common unit with 1000 HP, 50 defence and 100 attack that gains 10% a level and 20% an enchant, and is worth
    // 1, 2, 3 and 4 times that in its grades. Its skills do nothing.
    Definitions() {
        namespace column = table::unit;
        replaceTable(tables().m_unitEnchant, {{1, 5, 150, 20, 2000}});
        // One row for each grade, with the multiplier in ten-thousandths and then the soul stones
        // for the next step: 30, 60 and 90. The last grade has none, as nothing lies above it.
        replaceTable(
            tables().m_unitEvo,
            {{1, 0, 10'000, 30, 2, 1}, {1, 1, 20'000, 60, 2, 1}, {1, 2, 30'000, 90, 2, 1}, {1, 3, 40'000, 0, 0, 1}});
        setCellsOf(tables().m_unit, soldierId,
                   {{column::rarity, 1},
                    {column::stoneKind, 1},
                    {column::upgradable, 1},
                    {column::hp, 1000},
                    {column::defence, 50},
                    {column::attack, 100},
                    {column::growth, 1000},
                    {column::lowAttack, 8000},
                    {column::critChance, 1000},
                    {column::pricePerSquare, 50},
                    {column::pricePerLevel, 200},
                    {column::price, 1000},
                    {column::active1, activeId},
                    {column::active2, activeId},
                    {column::passive1, passiveId},
                    {column::passive2, passiveId}});
        // Both skill rows must exist before initSkill() looks them up, and the skills must be set
        // before calBaseStat() counts them in.
        setActive({}, "");
        setPassive({}, {});
        soldier.initSkill();
        soldier.calBaseStat();
    }

    void setSkillRow(VXExcel& skills, int id, Cells cells, std::vector<std::string> keywords) {
        keywords.resize(SkillInfo::buffCount);
        // Replaces the whole table, so just one skill exists at a time and nothing stays behind
        // from an earlier call in the same case.
        replaceTable(skills, {std::vector<int>(28)}, {keywords});
        // Used for active and passive skills alike, which works because the id sits in the same
        // column of both tables.
        setCells(skills, 0, {{table::activeSkill::id, id}});
        setCells(skills, 0, cells);
    }
    void setActive(Cells cells, const std::string& keyword) {
        setSkillRow(tables().m_activeSkill, activeId, cells, {keyword});
    }
    void setPassive(Cells cells, const std::vector<std::string>& keywords) {
        setSkillRow(tables().m_passiveSkill, passiveId, cells, keywords);
    }
    void setDescription(const std::string& text) {
        addStringList("string_description", {text});
        tables().m_skillDescs.load("string_description");
    }
    // Builds a skill apart from any unit, so its level is free of the owner's level, grade and
    // unlocks.
    static SkillInfo skillAt(int id, int level) {
        SkillInfo skill;
        skill.assign(id, dataKindOf(id), level);
        return skill;
    }
    // Reads the slots in the order they are named, so the expected values have to follow the same
    // order. Unit and skill slots both fit, as do sums such as Cooldown + 1.
    static std::vector<std::int64_t> slotsOf(const Stat& stats, auto... slots) {
        return {stats.get(slots).getInt64()...};
    }

    // Bound before the body of the constructor runs, which already uses it.
    PlayerInfo& soldier = unit(soldierId);
};

TEST_F(Definitions, HeroGrowsByRoundedStepsWithoutWrapping) {
    namespace column = table::hero;
    PlayerInfo& hero = *user.mainHero();
    const struct {
        // Growth is 5% of the base a level, rounded before it is multiplied: 1010 gives 50.5, so
        // 51, and level 2 has 1061. In the last two cases 10,000 * 500 * 430 is 2.15 billion and
        // exceeds a 32-bit int, so the product must not be formed in one. Level 431 has 10,000 +
        // 430 * 500 = 225,000.
        int base, level, hp;
    } cases[] = {{1000, 1, 1000}, {1000, 11, 1500}, {1010, 2, 1061}, {10'000, 431, 225'000}, {10'000, 701, 360'000}};
    for (const auto& [base, level, hp] : cases) {
        setCellsOf(tables().m_hero, hero.id(), {{column::hp, base}, {column::growth, 500}});
        for (SkillInfo& skill : hero.m_skill)
            skill.set(SkillStat::Unlocked, 0);
        hero.set(Level, level);
        hero.calBaseStat();
        EXPECT_THAT(slotsOf(hero, Hp, MaxHp, MaxHpBase), testing::Each(hp)) << level;
    }
}

TEST_F(Definitions, HeroUnlocksSkillsByLevelAndComputesTheSameEveryTime) {
    namespace column = table::passiveSkill;
    PlayerInfo& hero = *user.mainHero();
    // A resistance counts from 10,000: the second buff adds 1000 to the 500 of the hero's row and
    // makes 1500. The accuracy is taken as it is.
    setPassive({{column::heroUnlockLevel, 3}, {column::buff1Amount, 700}, {column::buff2Amount, 11'000}},
               {"ACC", "RES_STUN"});
    replaceTable(tables().m_hero, {std::vector<int>(37)}, {{"hero1"}});
    setCells(tables().m_hero, 0,
             {{table::hero::id, hero.id()},
              {table::hero::passive1, passiveId},
              {table::hero::stunResist, 500},
              {table::hero::critChance, 20'000}});
    hero.initSkill();
    hero.doLevelUp(user, 1, true);
    // The hero is level 2 after the first step and the skill wants 3. The first passive sits in
    // slot 3, behind the active ones.
    EXPECT_FALSE(hero.m_skill[3].canUse());
    hero.doLevelUp(user, 1, true);
    // Three passes, because a computation that built on its own last result would reach an
    // accuracy of 1400 in the second. The crit chance of 20,000 is cut to 17,000 in the base slot
    // too.
    for (int time = 0; time < 3; ++time) {
        hero.calBaseStat();
        EXPECT_THAT(slotsOf(hero, Accuracy, StunResist, CritChance, CritChanceBase, LevelUpPrice),
                    ElementsAre(700, 1500, 17'000, 17'000, 0));
    }
}

TEST_F(Definitions, ArmyStatsFollowLevelEnchantGradeAndResearch) {
    const struct {
        int level, enchant, grade;
        float multiplier;
        // Level and enchant add up before the grade multiplies: ten levels and five enchants are
        // 100% each, so (1000 + 1000 + 1000) * 3 is 9000. Grade 9 counts as the last one, with
        // 4000 / 8 = 500 HP. Defence loses a little to rounding there and has 24 instead of 25.
        int hp, defence, attack, lowAttack;
    } cases[] = {{1, 0, 0, 1, 1000, 50, 100, 80},
                 {11, 0, 0, 1, 2000, 100, 200, 160},
                 {11, 5, 2, 1, 9000, 450, 900, 720},
                 {1, 0, 9, 0.125f, 500, 24, 50, 40}};
    for (const auto& [level, enchant, grade, multiplier, hp, defence, attack, lowAttack] : cases) {
        soldier.set(Level, level);
        soldier.set(Enchant, enchant);
        soldier.setGrade(grade);
        soldier.calBaseStat(multiplier);
        EXPECT_THAT(slotsOf(soldier, MaxHp, Defence, Attack, LowAttack, AttackSpread),
                    ElementsAre(hp, defence, attack, lowAttack, attack - lowAttack));
    }

    unlock(research(BattleResearch::UnitHp), 1000);
    unlock(research(BattleResearch::UnitCritChance), 5000);
    unlock(research(BattleResearch::ZombieAttack), 2000);
    // The last row left level 1 and no enchant; with the grade back at 0, research acts on the
    // plain values: 1000 + 10% HP, and a crit chance of 1000 + 50%.
    soldier.setGrade(0);
    soldier.calBaseStat();
    EXPECT_THAT(slotsOf(soldier, MaxHp, Attack, CritChance), ElementsAre(1100, 100, 1500));
    // The stone kind decides which research applies. With 0 the soldier loses the bonuses for
    // units and gets the one for zombies, 100 + 20% attack.
    setCellsOf(tables().m_unit, soldierId, {{table::unit::stoneKind, 0}});
    soldier.calBaseStat();
    EXPECT_THAT(slotsOf(soldier, MaxHp, Attack, CritChance), ElementsAre(1000, 120, 1000));
}

TEST_F(Definitions, EachGradeBringsASkillIntoUse) {
    setPassive({{table::passiveSkill::buff1Amount, 15'000}}, {"ATT"});
    // A digit for each skill slot, 1 if it is in use, and the attack with it. Grade 1 has 100 * 2,
    // raised by half to 300; grade 3 has two passives in use, and 400 raised by half twice is 900.
    const std::pair<std::string_view, int> grades[] = {
        {"100000", 100}, {"100100", 300}, {"110100", 450}, {"110110", 900}};
    // Goes down from the top grade, so a skill that a higher grade switched on has to be switched
    // off again.
    for (int grade = gradeCount - 1; grade >= 0; --grade) {
        soldier.setGrade(grade);
        soldier.calBaseStat();
        std::string inUse;
        for (const SkillInfo& skill : soldier.m_skill)
            inUse += skill.canUse() ? '1' : '0';
        EXPECT_EQ(inUse, grades[grade].first);
        EXPECT_EQ(soldier.getInt(Attack), grades[grade].second);
    }
}

TEST_F(Definitions, PowerAddsAFifthOfTheHpAndTheTroop) {
    setCellsOf(tables().m_unit, soldierId, {{table::unit::hp, 99}});
    soldier.calBaseStat();
    // A fifth of 99 is 19.8 and loses its fraction: 19 + 50 defence + 100 attack is 169.
    EXPECT_EQ(soldier.getPower(), 169);
    // A grade past the end is taken as the last one.
    EXPECT_EQ(soldier.getPower(77), soldier.getPower(3));
    soldier.set(LinkedId, 1013);
    soldier.set(LinkedGrade, 1);
    // The linked troop counts with the grade stored in the link, not with its own.
    EXPECT_EQ(soldier.getPower(), unit(1013).getPower(1) + 169);
}

TEST_F(Definitions, EnemiesAndBasesGrowInPercent) {
    setCellsOf(tables().m_zombie, 10'001,
               {{table::zombie::hp, 1000},
                {table::zombie::defence, 10},
                {table::zombie::growthPercent, 50},
                {table::zombie::skill2Kind, 7},
                {table::zombie::skill2, activeId},
                {table::zombie::cooldown2, 4000}});
    PlayerInfo enemy;
    enemy.set(Id, 10'001);
    // Id and kind must be set before the computation, since they select the table and the row.
    enemy.setKind(DataKind::Zombie);
    enemy.set(Level, 3);
    enemy.calBaseStat(1.125f);
    // Two levels of 50% double the HP to 2000, and the multiplier makes that 2250. Defence doubles
    // as well but is not multiplied further. The cooldown of a slot without a skill is -1.
    EXPECT_THAT(slotsOf(enemy, MaxHp, Defence, Cooldown + 1, Cooldown + 4), ElementsAre(2250, 20, 4000, -1));
    // An enemy's skill takes over the level of the enemy.
    EXPECT_EQ(std::pair(enemy.m_skill[1].id(), enemy.m_skill[1].level()), std::pair(activeId, 3));

    setCellsOf(tables().m_baseUnit, 6004, {{table::baseUnit::hp, 1001}});
    unit(6004).calBaseStat(0.5f);
    // Half of 1001 is cut to 500, not rounded up.
    EXPECT_EQ(unit(6004).getInt(Hp), 500);
    EXPECT_EQ(user.addUnit(army::bus, false)->getInt(Face), 54);
}

TEST_F(Definitions, DiscountComesBeforeRoundingForLevelsAndAfterForEnchants) {
    EXPECT_EQ(soldier.getLevelupCost(10), 305'000);
    EXPECT_EQ(soldier.getEnchantCost(3), 70);
    unlock(research(LabResearch::LevelUpDiscount), 1000);
    unlock(research(LabResearch::EnchantDiscount), 1000);
    // 10% off 305,000 would be 274,500; the price comes out in whole thousands. The enchant price
    // is simply 70 less a tenth and may end in any digit.
    EXPECT_EQ(soldier.getLevelupCost(10), 274'000);
    EXPECT_EQ(soldier.getEnchantCost(3), 63);
}

TEST_F(Definitions, UpgradeThatCannotBePaidChangesNothing) {
    // Without payment this works on an empty wallet and brings the enchant to 1, which the final 2
    // includes.
    soldier.doEnchant(user, false);
    // One gold and one stone short of the prices. The zombie stones must not stand in for unit
    // stones.
    user.addGold(119'999);
    user.addEnchantStoneUnit(19);
    user.addEnchantStoneZombie(1000);
    EXPECT_FALSE(soldier.doLevelUp(user, 1, true) || soldier.doEnchant(user, true));
    user.addGold(1);
    user.addEnchantStoneUnit(1);
    // There is gold for one level. An order for five is refused as a whole instead of buying what
    // the money allows.
    EXPECT_FALSE(soldier.doLevelUp(user, 5, true));
    // Runs from left to right: the two paid steps empty the wallet, then five levels come without
    // payment. Level 1 + 1 + 5 is 7.
    EXPECT_TRUE(soldier.doLevelUp(user, 1, true) && soldier.doEnchant(user, true) && soldier.doLevelUp(user, 5, false));
    EXPECT_THAT(slotsOf(soldier, Level, Enchant), ElementsAre(7, 2));
    EXPECT_EQ(balance(Wallet::Gold) + balance(Wallet::UnitStone), 0);
}

TEST_F(Definitions, EvolutionNeedsStonesCopiesAndAGradeAbove) {
    for (int grade = 0; grade < gradeCount; ++grade)
        soldier.set(Copies + grade, grade == 0 ? 1 : 2);
    user.addSoulStone(60);
    std::vector<bool> possible;
    for (int grade = 0; grade < gradeCount; ++grade)
        possible.push_back(soldier.canEvolution(user, grade));
    // Grade 0 has one copy where two are needed, grade 1 has its copies and exactly 60 stones,
    // grade 2 wants 90, and the last grade has no next.
    EXPECT_THAT(possible, ElementsAre(false, true, false, false));

    setCellsOf(tables().m_unit, soldierId, {{table::unit::rarity, 2}});
    soldier.calBaseStat();
    // No price row exists for rarity 2. The resulting price of 0 means that the upgrade is
    // impossible, not that it is free.
    EXPECT_EQ(soldier.getEvolutionCost(1) + soldier.getEnchantCost(), 0);
    EXPECT_FALSE(soldier.canEvolution(user, 1) || soldier.canEnchant(user) || soldier.doEnchant(user, true));
}

TEST_F(Definitions, PricesShowWhatIsShortAndAreTakenTogether) {
    UpgradeItems prices;
    // A list without prices is refused as well, and tells the player nothing.
    EXPECT_FALSE(prices.doUpgrade(user));
    prices.items[0].item = item::jewel;
    prices.items[0].need = 5;
    prices.items[1].item = item::gold;
    prices.items[1].need = 1000;
    prices.count = 2;
    user.addJewel(5);
    user.addGold(999);
    // The five jewels would be enough, but they must stay when the gold is short; the successful
    // upgrade below still needs them.
    EXPECT_FALSE(prices.canUpgrade(user) || prices.doUpgrade(user));
    EXPECT_EQ(prices.items[1].text, "<cff2727>999</c>/1000");
    // Just one message, although several calls have failed by now.
    EXPECT_THAT(told, ElementsAre(uiText(str::player::notEnoughGold)));
    user.addGold(1);
    EXPECT_TRUE(prices.doUpgrade(user));
    // The text keeps the amount held before paying, while the wallet is already empty.
    EXPECT_EQ(prices.items[1].text, "<c1975ff>1000</c>/1000");
    EXPECT_EQ(balance(Wallet::Gold) + balance(Wallet::Jewel), 0);
}

TEST(BuffDefinitions, KeywordsAndAmountsAreRead) {
    // An empty keyword and NONE give -1, but an unknown one gives 62. Keywords are matched whole
    // and by case, so "att" and "PIER" count as unknown.
    for (const auto& [keyword, type] : {std::pair{"", -1},
                                        {"NONE", -1},
                                        {"PATT", 2},
                                        {"MATT", 4},
                                        {"A_SHIELD", 24},
                                        {"FLAME", 29},
                                        {"IDEF", 56},
                                        {"ACC", 61},
                                        {"PIER", 62},
                                        {"COOLTIME", 62},
                                        {"att", 62},
                                        {"MELEE_ATT", 62}})
        EXPECT_EQ(static_cast<int>(setBuffType(keyword)), type) << keyword;
    // Turns each type into its keyword and back. Types 23, 28 and 63 have no keyword and come back
    // as -1.
    for (int type = -1; type <= 63; ++type) {
        const bool hasKeyword = type != 23 && type != 28 && type != 63;
        EXPECT_EQ(static_cast<int>(setBuffType(getBuffTypeStr(static_cast<BuffType>(type)))), hasKeyword ? type : -1);
    }
    // Percent texts show the distance from 10,000, so 7000 is -30.00%, and no change drops the
    // decimals. Type 55 is a plain number without a line break.
    for (const auto& [type, amount, text] : {std::tuple{1, 15'000, "50.00%\n"},
                                             {1, 7000, "-30.00%\n"},
                                             {1, 10'000, "0%\n"},
                                             {55, 300, "300"},
                                             {-1, 5, ""}})
        EXPECT_EQ(getBuffTypeDesc(static_cast<BuffType>(type), amount), text);
}

TEST_F(Definitions, BuffsDescribeThemselvesThroughTextsThatAreNoFormats) {
    namespace text = str::skills;
    namespace column = table::activeSkill;
    std::vector<std::string> texts(text::poison + 1);
    texts[text::statChange] = "[who] [stat] [num] [up] ";
    texts[text::duration] = "for";
    texts[text::targetOpponents] = "them";
    texts[text::increase] = "up";
    texts[text::decrease] = "down";
    texts[text::shield] = texts[text::burn] = "[val] in [sec]";
    texts[text::healOverTime] = "%.1f s %.0f%%";
    // Only the %.1f may be filled. The other marks must come through as plain text, which they
    // would not if the string were handed to a formatting function.
    texts[text::stun] = "%s%n %.1f %f %";
    addStringList(localizedTableName("string_etc"), texts);
    // Reads the new strings; before this call the texts set above have no effect.
    g->loadStrData();

    const struct {
        std::string keyword;
        int amount, duration;
        std::string_view description;
        int icon;
    } cases[] = {
        {"DEF", 12'000, 5000, "them up 20.00 up for 5.0s", 0},
        {"DEF", 10'000, 5000, "them up 0.00 up for 5.0s", 0},
        {"DEF", 9999, 500, "them down 0.01 down for 0.5s", 5},
        {"A_SHIELD", 7000, 2000, "30.00 in 2.0", -1},
        {"FLAME", 7000, 2000, "15.00 in 2.0", -1},
        {"FLAME", 7000, 0, "0.00 in 0.0", -1},
        {"D_HEAL", 2500, 3000, "3.0 s 25%", -1},
        {"STUN", 1500, 0, "%s%n 1.5 %f %", -1},
        {"GOLD", 20'000, 0, "", -1},
    };
    for (const auto& [keyword, amount, duration, description, icon] : cases) {
        setActive({{column::buff1Target, 2},
                   {column::buff1Amount, amount - 1000},
                   {column::buff1Growth, 500},
                   {column::duration, duration}},
                  keyword);
        const BuffInfo buff = skillAt(activeId, 3).m_buffInfo[0];
        EXPECT_EQ(buff.m_desc, description);
        EXPECT_EQ(std::tuple(buff.amount(), buff.chance(), buff.getInt(BuffStat::Icon)),
                  std::tuple(amount, 10'000, icon));
    }

    // A subway level names the stat where a skill names the direction, and lasts the whole level.
    BuffInfo penalty;
    penalty.setType(BuffType::Defence);
    penalty.set(BuffStat::Source, BuffSource::SubwayPenalty);
    penalty.set(BuffStat::Target, BuffTarget::Opponents);
    penalty.set(BuffStat::Amount, 8000);
    penalty.set(BuffStat::Duration, 3000);
    penalty.set(BuffStat::Chance, 5);
    // Set last, because it builds the text from the values above. It also overrides two of them:
    // the chance of 5 becomes certain and the duration of 3000 becomes -1.
    penalty.calBaseStat(0);
    EXPECT_EQ(penalty.m_desc, fmt::format("them {} 20.00 down ", buffName(BuffType::Defence)));
    EXPECT_EQ(std::tuple(penalty.chance(), penalty.duration(), penalty.getInt(BuffStat::Icon)),
              std::tuple(10'000, -1, 5));
}

TEST_F(Definitions, ActiveSkillGrowsFromItsSecondLevel) {
    namespace column = table::activeSkill;
    setDescription("#ATT# #MT# #B1_RT# #B1_PW# #B1_PW# #B2_PW#");
    setActive({{column::damage, 20'000},
               {column::damageGrowth, 1000},
               {column::split, 2500},
               {column::cooldown, 4500},
               {column::buff1Amount, 12'000},
               {column::maxLevel, 3}},
              "DEF");
    // Level 0 counts like level 1, and level 3 adds the growth twice. A quarter of the damage is
    // split off: 22,000 gives 5500 and leaves 16,500.
    for (const auto& [level, damage] : {std::pair{0, 20'000}, {1, 20'000}, {3, 22'000}}) {
        const SkillInfo skill = skillAt(activeId, level);
        EXPECT_THAT(slotsOf(skill, SkillStat::Damage, SkillStat::SplitDamage, SkillStat::RemainingDamage),
                    ElementsAre(damage, damage / 4, damage / 4 * 3));
        EXPECT_EQ(skill.isMaxLevel(), level == 3);
    }
    const SkillInfo skill = skillAt(activeId, 1);
    // Each mark is replaced once, so the second #B1_PW# stays, and so does the mark of the buff
    // that the skill lacks. A buff without a chance of its own shows 100.0.
    EXPECT_EQ(skill.m_desc, "200.0 0.0 100.0 20.0 #B1_PW# #B2_PW#");
    EXPECT_EQ(skill.m_statLabel, uiText(str::skills::damage) + "\n" + uiText(str::skills::cooldown));
    EXPECT_EQ(skill.m_statLines, "\n");
    EXPECT_EQ(skill.m_coolTime, 4.5f);
    EXPECT_EQ(skillAt(0, 1).m_text, "NONE");
}

TEST_F(Definitions, PassiveDescriptionStopsAtTheFirstEmptyBuff) {
    namespace column = table::passiveSkill;
    setDescription("#B2_RT# #B2_MT# #B2_PW# #B2_PWT#");
    // Two steps of growth make the chance 1000 + 200, shown as 12.0, and the amount 3000 + 200,
    // shown as 32.0. With an empty first keyword the second buff is not reached, though its cells
    // are filled.
    for (const auto& [first, description] :
         {std::pair{"ATT", "12.0 1.5 32.0 3.2"}, {"", "#B2_RT# #B2_MT# #B2_PW# #B2_PWT#"}}) {
        setPassive({{column::buff2Chance, 1000},
                    {column::buff2ChanceGrowth, 100},
                    {column::buff2Duration, 1500},
                    {column::buff2Amount, 3000},
                    {column::buff2Growth, 100}},
                   {first, "HP_ABS"});
        EXPECT_EQ(skillAt(passiveId, 3).m_desc, description);
    }
}

TEST_F(Definitions, SkillCostsItsLevelAndStaysBelowItsOwner) {
    SkillInfo& skill = soldier.m_skill[0];
    soldier.set(Level, 5);
    skill.set(SkillStat::Level, 4);
    user.addEnchantStoneSkill(100);
    skill.checkCanUpgrade(user);
    EXPECT_TRUE(skill.m_bCanUpgrade);
    skill.doLevelup(user, true);
    skill.checkCanUpgrade(user);
    // The step from 4 to 5 costs 4 stones, the level before it. The skill has then caught up with
    // its owner at level 5 and cannot go on.
    EXPECT_EQ(std::tuple(skill.level(), balance(Wallet::SkillStone).get(), skill.m_bCanUpgrade),
              std::tuple(5, 96, false));
}

TEST(PassiveStats, EachKindChangesItsSlotInItsOwnWay) {
    const struct {
        BuffType type;
        int amount;
        UnitStat slot, base;
        // The attack buff adds its share of the base slot, so a base of 0 changes nothing, while
        // the melee buff multiplies the current value: 2000 * 1.5 is 3000. Crit damage takes 5000
        // as a rise of 50%. HP absorption adds up but stops at 10,000, and reflection replaces the
        // old value. Magic attack and pierce leave their slots alone. SpareRatio stands in where a
        // row has no base slot to set.
        int before, baseValue, after;
    } cases[] = {
        {BuffType::Attack, 12'000, Attack, AttackBase, 1000, 1000, 1200},
        {BuffType::Attack, 12'000, Attack, AttackBase, 1000, 0, 1000},
        {BuffType::Attack, 12'000, LowAttack, LowAttackBase, 500, 500, 600},
        {BuffType::MeleeAttack, 15'000, Attack, AttackBase, 2000, 1000, 3000},
        {BuffType::MagicAttack, 15'000, Attack, AttackBase, 1000, 1000, 1000},
        {BuffType::MaxHp, 15'000, MaxHp, MaxHpBase, 1000, 1000, 1500},
        {BuffType::MaxHp, 15'000, MaxHp, MaxHpBase, 1000, 0, 1000},
        {BuffType::CritDamage, 5000, CritDamage, CritDamageBase, 15'000, 15'000, 22'500},
        {BuffType::ResistAll, 11'000, AllResist, AllResistBase, 500, 500, 1500},
        {BuffType::ResistFreeze, 11'000, FreezeResist, FreezeResistBase, 500, 500, 1500},
        {BuffType::HpAbsorb, 2000, LifeSteal, SpareRatio, 9000, 0, 10'000},
        {BuffType::Reflect, 2000, Reflect, SpareRatio, 9000, 0, 2000},
        {BuffType::Pierce, 2000, Pierce, PierceBase, 100, 100, 100},
    };
    for (const auto& [type, amount, slot, base, before, baseValue, after] : cases) {
        BuffInfo buff;
        buff.setType(type);
        buff.set(BuffStat::Amount, amount);
        // Fresh for each row, so no slot carries over from the one before.
        Stat stats(Count);
        stats.set(slot, before);
        stats.set(base, baseValue);
        calPassiveSkillStat(buff, stats);
        EXPECT_EQ(stats.getInt(slot), after) << getBuffTypeStr(type);
        if (type == BuffType::Attack) {
            // The spread has to follow whichever end of the attack range was changed.
            EXPECT_EQ(stats.get(AttackSpread), stats.get(Attack) - stats.get(LowAttack));
        }
    }
}

using DeckSlots = test::PlayerData;

TEST_F(DeckSlots, TravelsAsOneScore) {
    for (const int position : {11, 12, 40}) {
        PlayerInfo& member = *user.unitAt(position);
        member.addCopy();
        // Clears what else would count, so the power of the deck is just the attack set below.
        for (const UnitStat part : {GradeAttack, GradeDefence, GradeHp})
            member.set(part, 0);
        deck.addSlot(&member);
    }
    deck.setSlot();
    // The score keeps the power in steps of 10,000, so 1,234,567 comes back as 1,230,000. It has
    // 22 bits for them and stops at 4,194,303 steps instead of spilling over.
    const std::pair<VXInteger, std::int64_t> powers[] = {
        {1'234'567, 1'230'000}, {3'000'000'000, 3'000'000'000}, {VXInteger(10) ^ 30, 41'943'030'000}};
    for (const auto& [power, decoded] : powers) {
        user.unitAt(11)->set(GradeAttack, power);
        BattleRankingInfo entry;
        entry.m_score = deck.getRankingScore();
        // Six bits for each of seven slots hold the position less 11: 0, 1 and 29, then 63 in each
        // of the four empty ones. That fills bits 0 to 41, and the power starts at 42.
        EXPECT_EQ(entry.m_score, (1 << 6 | 29 << 12 | 0xFF'FFFFull << 18) + (std::uint64_t(decoded / 10'000) << 42));
        entry.setDeckInfo(7);
        // An empty slot reads as 63 + 11 = 74, so 74 means that nobody is there.
        EXPECT_THAT(entry.m_units, ElementsAre(11, 12, 40, 74, 74, 0, 0));
        EXPECT_EQ(entry.m_power, decoded);
    }
}

TEST_F(DeckSlots, DropsAUnitThatIsGoneAndIsEmptyInANewWorld) {
    for (const int id : {1021, 1022, 1023}) {
        unit(id).addCopy();
        deck.addSlot(&unit(id));
    }
    // Reports a change once; asking again without another change gives false.
    EXPECT_TRUE(deck.checkChangeSlot());
    EXPECT_FALSE(deck.checkChangeSlot());
    unit(1021).set(Copies, 0);
    // Taking out one unit also drops the one whose last copy is gone. The third keeps its place at
    // index 2, as the slots do not close up.
    deck.removeSlot(&unit(1022));
    EXPECT_EQ(std::tuple(deck.getSlotCount(), deck.isInSlot(&unit(1021)), deck.getSlotIdx(&unit(1023))),
              std::tuple(1, -1, 2));
    EXPECT_EQ(deck.m_totalPower, unit(1023).getPower());
    user.init();
    EXPECT_EQ(deck.m_totalPower, 0);
}

TEST_F(DeckSlots, SlotsOpenByStageOrByResearch) {
    // Slot 3 opens at stage 9, which is just reached, and slot 4 would need 10. Slot 1 wants 50
    // and is open only because the research covers the first two slots.
    user.m_worlds->m_zones[0].deckSlotStage = {0, 50, 50, 9, 10, 50, 50};
    user.set(UserStat::BestStage, 9);
    unlock(research(BattleResearch::DeckSlots), 2);
    deck.setSlotOpen();
    EXPECT_THAT(std::span(deck.m_slotOpen).first(5), ElementsAre(true, true, false, true, false));
    // Stages count from 0 inside and from 1 for the player, so 10 is shown as 11.
    EXPECT_EQ(deck.m_slotLabel[4], "11");
}

TEST_F(DeckSlots, RanksByDamageOnlyWhileThatIsShown) {
    deck.m_slotDamage = {5, 0, 9, 5, 0, 0, 7};
    user.m_options.showBattleInfo = false;
    deck.calDamageRank();
    EXPECT_EQ(deck.m_rankOrder[0], 0);
    user.m_options.showBattleInfo = true;
    deck.calDamageRank();
    // Highest damage first. Slots with equal damage keep their order, so 0 comes before 3, and
    // those without damage follow by index.
    EXPECT_THAT(deck.m_rankOrder, ElementsAre(2, 6, 0, 3, 1, 4, 5, 7, 8, 9));
}

} // namespace
