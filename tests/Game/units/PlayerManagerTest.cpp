/*
 * Checks how the manager of the units creates, lists and removes them, and what it passes on from
 * decks, skills and costumes. The fixture sets up a lane and loads tables in memory, and helpers
 * describe army units that belong to no table. Most tests add units, change a few fields directly
 * and call calDrawOrder, which drops the units flagged for removal and rebuilds the lists, the
 * counts and the front lines. The rest looks at what a fresh unit has received: its place, side,
 * cooldowns and strengthened values. Links held by other objects matter throughout, as a removed
 * unit is used again for a later spawn.
 */
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/units/FXManager.h"
#include "Game/units/UnitIds.h"
#include "content/tables/base_unit.h"
#include "content/tables/zombie.h"
#include "tests/support/BattleStage.h"
#include "tests/support/Tables.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int walker = 10001;
// Has a table row, but one that names art which is not registered, so creating the unit fails at a
// later point than for an unknown id.
constexpr int artless = 10002;
constexpr int laneBlocker = 10034;
constexpr float laneCenter = 500;
constexpr float laneHeight = 120;

class UnitOwner : public testing::Test, public test::BattleStage {
protected:
    // With a centre of 500 and a height of 120 the lane reaches from 440 to 560, which leaves room
    // for the spawn offsets of up to 60.
    UnitOwner() {
        map.m_laneCenter = laneCenter;
        map.m_laneTop = laneCenter - laneHeight / 2;
        map.m_laneBottom = laneCenter + laneHeight / 2;
        userData().m_options.zoomIn = false;
        fill(tables().m_zombie,
             {walker, artless, laneBlocker, unitId::splitter, unitId::splitterPiece, unitId::bloater,
              unitId::bloaterPiece, unitId::worldBoss, unitId::enemyGate},
             {{table::zombie::size, 10'000}, {table::zombie::hp, 100}, {table::zombie::cooldown2, -1}});
        fill(tables().m_baseUnit, {unitId::myGate, unitId::frontBarricade}, {{table::baseUnit::hp, 100}});
    }

    // Gives the listed cells to each id and leaves the others at their initial value. The table is
    // loaded within the call, because the next call uses the same asset path for its own rows.
    void fill(VXExcel& table, std::initializer_list<int> ids, std::initializer_list<std::pair<int, int>> cells) {
        test::IntRows ints;
        test::TextRows texts;
        for (const int id : ids) {
            auto& row = ints.emplace_back(40);
            row[table::zombie::id] = id;
            for (const auto& [column, value] : cells)
                row[column] = value;
            texts.push_back({id == artless ? "missing" : "fighter"});
        }
        assets.add("res/Data/units.dat", test::numericTable(ints, texts));
        table.load("units");
    }

    // Of no table: computing it anew would blank it.
    static void describe(PlayerInfo& info, ArmySubKind subKind) {
        info.set(UnitStat::Id, 1020);
        info.setKind(DataKind::Army);
        info.set(UnitStat::SubKind, subKind);
        // A move speed of 10,000 gives a walk speed of 1, so the factors that tests apply can be
        // read directly from the results.
        for (const UnitStat slot : {UnitStat::Size, UnitStat::Hp, UnitStat::MaxHp, UnitStat::MoveSpeed,
                                    UnitStat::MoveSpeedBase, UnitStat::Attack, UnitStat::AttackBase})
            info.set(slot, 10'000);
        info.m_aniName = "fighter";
    }

    // Returns the skill itself, so that callers can hang buffs on it. The id follows from the
    // index: index 0 gets the first active skill's id plus 1.
    static SkillInfo& unlock(PlayerInfo& info, int index, float cooldown = 0) {
        SkillInfo& skill = info.m_skill[index];
        skill.set(SkillStat::Id, firstId::activeSkill + index + 1);
        skill.set(SkillStat::Unlocked, 1);
        skill.m_coolTime = cooldown;
        return skill;
    }

    // The deck keeps a pointer, so the info has to outlive the calls that read the deck.
    void enlist(int slot, PlayerInfo& info) {
        deck.m_slotUnit[slot] = &info;
        deck.m_slotIndex[slot] = slot;
    }

    // Counts the filled slots directly and so does not depend on the lists, which are rebuilt
    // later than a spawn.
    int unitCount() const { return PlayerManager::maxPlayers - int(std::ranges::count(units->m_players, nullptr)); }

    // The flag alone takes nothing off the field; the unit goes when calDrawOrder next passes over
    // it.
    void remove(Player& unit) {
        unit.m_bRemove = true;
        units->calDrawOrder();
    }

    MapManager& map = *battle.m_mapManager;
    NormalBattleInfo& deck = *userData().m_normalBattle;
};

TEST_F(UnitOwner, EnemiesEnterBelowAndAboveTheCentreAtTheNearestGate) {
    const Player* first = units->addEnemy(walker, 1, 1);
    units->addBarricade(unitId::enemyGate, 1, false);
    Player* second = units->addEnemy(walker, 1, 1);

    EXPECT_EQ(first->m_pos.x, mapWidth);
    // Enemies take turns, the first below the centre and the next above it, at an offset of 20, 40
    // or 60 chosen by the game.
    EXPECT_THAT(first->m_pos.y - laneCenter, testing::AnyOf(20, 40, 60));
    // With a gate standing, enemies come out 50 inside the end of the map instead of at its edge.
    EXPECT_EQ(second->m_pos.x, mapWidth - 50);
    EXPECT_THAT(laneCenter - second->m_pos.y, testing::AnyOf(20, 40, 60));
    EXPECT_THAT(units->m_enemyBlockers, IsEmpty());

    second->m_pos.x = 1234;
    // A sub gate takes precedence over the main gate; any unit will do here, since just its
    // position is used.
    units->m_subGate = second;
    EXPECT_EQ(units->addEnemy(walker, 1, 1)->m_pos.x, 1234);
}

TEST_F(UnitOwner, ASpawnThatCannotBeMadeChangesNothing) {
    // Five ways to fail: two ids without a row, missing art, a unit that is no barricade, and no
    // info at all. None may use a slot or advance the spawn counter.
    EXPECT_EQ(units->addEnemy(1001, 1, 1), nullptr);
    EXPECT_EQ(units->addEnemy(10999, 1, 1), nullptr);
    EXPECT_EQ(units->addEnemy(artless, 1, 1), nullptr);
    EXPECT_EQ(units->addBarricade(walker, 1, false), nullptr);
    EXPECT_EQ(units->addArmy(nullptr, {}, false), nullptr);
    EXPECT_EQ(unitCount(), 0);
    EXPECT_EQ(units->m_genCount, 0);

    for (int i = 0; i < PlayerManager::maxPlayers; ++i)
        ASSERT_NE(units->addEnemy(walker, 1, 1), nullptr);
    EXPECT_EQ(units->addEnemy(walker, 1, 1), nullptr);
    EXPECT_EQ(units->addBarricade(unitId::myGate, 1, false), nullptr);
    // The refused spawns must not have made the pool grow beyond the number of slots.
    EXPECT_EQ(units->m_pool.size(), PlayerManager::maxPlayers);
}

TEST_F(UnitOwner, ARemovedUnitIsForgottenEverywhereAndComesBackClean) {
    Player& other = add({});
    Player* unit = units->addEnemy(laneBlocker, 1, 1);
    EXPECT_THAT(units->m_enemyBlockers, ElementsAre(unit));
    unit->m_bBossGauge = true;
    units->m_boss = unit;
    // Links from four different owners are set, each of which has to let go of the unit when it is
    // removed.
    other.m_attackTarget = unit;
    map.m_target = unit;
    deck.m_slotLinkedPlayer[0] = unit;
    deck.m_slotPlayer[0] = &other;

    remove(*unit);
    EXPECT_THAT(units->enemies(), IsEmpty());
    EXPECT_THAT(units->m_enemyBlockers, IsEmpty());
    for (const auto* link : {&units->m_boss, &other.m_attackTarget, &map.m_target, &deck.m_slotLinkedPlayer[0]})
        EXPECT_EQ(link->get(), nullptr);
    // The slot that points to another unit must be left alone.
    EXPECT_EQ(deck.m_slotPlayer[0].get(), &other);

    // The same object comes back for the next spawn. A link that had survived would now point to a
    // walker, and a flag that had survived would give it a boss gauge.
    EXPECT_EQ(units->addEnemy(walker, 1, 1), unit);
    EXPECT_FALSE(unit->m_bBossGauge);
}

TEST_F(UnitOwner, EmptyingTheFieldLeavesNoLinkAndSplitsNothing) {
    FX* effect = battle.m_fxManager->playOnce(nullptr, 0, {});
    effect->m_owner = units->addEnemy(unitId::splitter, 1, 1);
    deck.m_slotPlayer[0] = units->addBarricade(unitId::myGate, 1, false);
    // Fills the lists and counts first; without this they would be zero anyway and the checks
    // below would prove nothing.
    units->calDrawOrder();
    ASSERT_EQ(units->m_myBlockers.size(), 1u);

    units->releasePlayer();
    // None of these numbers can be negative, so a sum of 0 means that each is 0. It also shows
    // that the splitter left no piece, although it does when removed singly.
    EXPECT_EQ(unitCount() + units->m_drawCount + units->m_enemyCount + units->m_myCount, 0);
    EXPECT_THAT(units->m_myBlockers, IsEmpty());
    for (const auto* link : {&effect->m_owner, &units->m_myGate, &deck.m_slotPlayer[0]})
        EXPECT_EQ(link->get(), nullptr);
}

TEST_F(UnitOwner, SplittersLeaveAPieceIfThereIsRoom) {
    remove(*units->addEnemy(unitId::splitter, 7, 1, rt::Vec2{900, 0}));
    // The piece is already counted after the same pass that removed its parent.
    ASSERT_EQ(units->m_enemyCount, 1);
    EXPECT_EQ(units->getEnemy(0)->id(), unitId::splitterPiece);
    EXPECT_EQ(units->getEnemy(0)->level(), 7);

    Player* bloater = units->addEnemy(unitId::bloater, 1, 1, rt::Vec2{800, 0});
    // The scale is fixed at 1 because the distance of the piece depends on it. It appears 380
    // ahead, at 420, which also makes it the first in the list.
    bloater->m_scale = 1;
    remove(*bloater);
    EXPECT_EQ(units->getEnemy(0)->m_pos.x, 800 - 380);

    Player* last = units->addEnemy(unitId::splitter, 1, 1);
    // Ends when the field is full and addEnemy returns null. The splitter's own slot does not
    // serve for its piece, so one place stays empty afterwards.
    while (units->addEnemy(walker, 1, 1)) {
    }
    remove(*last);
    EXPECT_EQ(unitCount(), PlayerManager::maxPlayers - 1);
}

TEST_F(UnitOwner, ListsPutTheFrontFirstAndTheFrontLinesIgnoreTheDyingAndStones) {
    units->calDrawOrder();
    // With nobody there, each front gets a value far off the map instead of 0, which would look
    // like a real position.
    EXPECT_EQ(units->m_enemyFront, mapWidth * 10);
    EXPECT_EQ(units->m_myFront, PlayerManager::noMyFront);

    Player& rear = add({.x = 100});
    Player& dying = add({.x = 300});
    Player& far = add({.x = 900, .enemy = true});
    Player& twin = add({.x = 900, .enemy = true});
    Player& stone = add({.x = 500, .enemy = true, .id = unitId::dropStone});
    Player& hidden = add({.x = 400, .enemy = true});
    dying.m_motion = Motion::Die;
    hidden.m_bUntargetable = true;
    // Both heights are 100 in whole pixels, so the two keep the order in which they were added,
    // rear before dying. Compared exactly, 100.2 would come before 100.9.
    rear.m_pos.y = 100.9f;
    dying.m_pos.y = 100.2f;
    units->m_orderDirty = true;
    units->calDrawOrder();

    // The front is the highest x for the own side and the lowest for enemies. Units at the same x,
    // like the two at 900, keep the order of their creation.
    EXPECT_THAT(units->myUnits(), ElementsAre(&dying, &rear));
    EXPECT_THAT(units->enemies(), ElementsAre(&stone, &far, &twin));
    // The dying unit at 300 and the stone at 500 are in the lists, but they do not move the
    // fronts, which stay at 100 and 900.
    EXPECT_EQ(units->m_myFront, 100);
    EXPECT_EQ(units->m_enemyFront, 900);
    EXPECT_EQ(units->getPlayer(4), &rear);
    EXPECT_EQ(units->getPlayer(5), &dying);
    EXPECT_EQ(units->findNearbyPlayer(&far, false), &rear);
    EXPECT_EQ(units->findNearbyPlayer(&stone, true), &far);
    // Neither the stone nor the twin at the very same x counts as a neighbour here.
    EXPECT_EQ(units->findNearbyPlayer(&far, true), nullptr);
}

TEST_F(UnitOwner, ArmyUnitsFaceTheirOpponentsWhateverTheirArt) {
    struct Case {
        ArmySubKind subKind;
        bool enemySide;
        bool flipped;
        DataKind kind;
    };
    // The four cases amount to one rule: a unit is flipped when exactly one of "on the enemy side"
    // and "zombie art" holds, as zombies are drawn facing the other way.
    for (const Case& c : {Case{ArmySubKind::Soldier, false, false, DataKind::Army},
                          {ArmySubKind::Hero, true, true, DataKind::Army},
                          {ArmySubKind::Zombie, false, true, DataKind::Zombie},
                          {ArmySubKind::Zombie, true, false, DataKind::Zombie}}) {
        PlayerInfo info;
        describe(info, c.subKind);
        const Player* unit = units->addArmy(&info, {}, c.enemySide);
        EXPECT_EQ(unit->m_bFlip, c.flipped);
        // The info says Army each time; the zombie sub kind is what turns the unit's kind into
        // Zombie.
        EXPECT_EQ(unit->kind(), c.kind);
        EXPECT_EQ(unit->m_pos.x, c.enemySide ? mapWidth : 0);
    }
}

TEST_F(UnitOwner, ASoldiersSkillsWaitTheirOwnCooldownsAndItsPassivesAreHooked) {
    PlayerInfo info;
    describe(info, ArmySubKind::Soldier);
    unlock(info, 0, 4);
    unlock(info, 1, 9);
    unlock(info, 4).m_buffInfo[1] = test::buffOf(BuffType::Rebirth, 5000);

    const Player* unit = units->addArmy(&info, {}, false);
    // For a soldier, skill 0 waits on the Attack2 timer and skill 1 on Skill1. Skill 2 was not
    // unlocked, so its timer must not run.
    EXPECT_EQ(unit->getDelay(UnitTimer::Attack2), 4);
    EXPECT_EQ(unit->getDelay(UnitTimer::Skill1), 9);
    EXPECT_FALSE(unit->isDelayOn(UnitTimer::Skill2));
    // The hook has to point into the unit's own copy of the skill and not into the info, which may
    // be gone before the unit.
    EXPECT_EQ(unit->m_buffHooks.rebirth, &unit->m_skill[4].m_buffInfo[1]);
}

TEST_F(UnitOwner, AHeroCastsByItselfOnlyInAutomaticPlayAndSoonerWithAPassive) {
    PlayerInfo info;
    describe(info, ArmySubKind::Hero);
    info.setKind(DataKind::Hero);
    unlock(info, 0, 10);
    unlock(info, 1, 2);
    unlock(info, 3).m_buffInfo[0] = test::buffOf(BuffType::ShorterCooldown, 3000);

    const Player* hero = units->addHero(&info, {}, false, false);
    ASSERT_EQ(units->m_mainHero.get(), hero);
    EXPECT_FALSE(hero->isDelayOn(UnitTimer::Skill1));

    units->setHeroAutoPlay(true);
    // The passive of 3000 takes three seconds off: 10 becomes 7, while 2 would drop below zero, so
    // that skill is ready at once. For a hero, skill 0 uses the Skill1 timer, one further than for
    // a soldier.
    EXPECT_EQ(hero->getDelay(UnitTimer::Skill1), 7);
    EXPECT_TRUE(hero->getDoneDelay(UnitTimer::Skill2));
    EXPECT_FALSE(hero->isDelayOn(UnitTimer::Skill3));
}

TEST_F(UnitOwner, DeckPassivesReachTheirSideAndItsDerivedValues) {
    PlayerInfo info;
    describe(info, ArmySubKind::Soldier);
    auto& buffs = unlock(info, 3).m_buffInfo;
    buffs[0] = test::buffOf(BuffType::MoveSpeed, 15'000, 0, BuffTarget::OwnSide);
    buffs[1] = test::buffOf(BuffType::Attack, 5000, 0, BuffTarget::Opponents);
    // Passives with a side as target are read from the deck, so the unit has to be enlisted before
    // anybody is added.
    enlist(0, info);

    const Player* mine = units->addArmy(&info, {}, false);
    const Player* theirs = units->addArmy(&info, {}, true);
    // Checks the walk speed and not the stat, because it is derived from it and must be worked out
    // again after the buff: 15,000 makes it 1.5.
    EXPECT_EQ(mine->m_walkSpeed, 1.5f);
    EXPECT_EQ(mine->get(UnitStat::Attack), 10'000);
    EXPECT_EQ(theirs->m_walkSpeed, 1);
    EXPECT_EQ(theirs->get(UnitStat::Attack), 5000);
}

TEST_F(UnitOwner, ACostumeStrengthensOnlyTheUnitsThatItSuits) {
    userData().m_costumes.assign(4, {.bonus = 1000, .name = {}, .description = {}});
    userData().set(UserStat::Costume, Costume::UnitStats);
    PlayerInfo info;
    describe(info, ArmySubKind::Soldier);
    // Far beyond 64 bits, so a detour through an ordinary integer on the way would show in the
    // result.
    const VXInteger huge("5000000000000000000000000");
    info.set(UnitStat::Hp, huge);
    info.set(UnitStat::MaxHp, huge);

    EXPECT_EQ(units->addArmy(&info, {}, false)->maxHp(), huge);
    info.set(UnitStat::StoneKind, StoneKind::Unit);
    // A bonus of 1000 is a tenth: 5.0 becomes 5.5 with the same number of digits. It needs both
    // the matching stone kind and the own side.
    EXPECT_EQ(units->addArmy(&info, {}, false)->maxHp(), VXInteger("5500000000000000000000000"));
    EXPECT_EQ(units->addArmy(&info, {}, true)->maxHp(), huge);
}

TEST_F(UnitOwner, TheDeckSurroundsTheWorldBossEvenWhenThereIsNone) {
    PlayerInfo info;
    describe(info, ArmySubKind::Soldier);
    enlist(0, info);
    enlist(2, info);
    // No boss has been chosen, so the units are placed around the middle of the map, 540 to each
    // side. Slot 0 stands on the right and is flipped to face the middle.
    units->addPlayerForGuildBossBattle();
    EXPECT_EQ(units->m_boss.get(), nullptr);
    EXPECT_EQ(deck.m_slotPlayer[0]->m_pos, (rt::Vec2{mapWidth / 2 + 540, laneCenter - 60}));
    EXPECT_TRUE(deck.m_slotPlayer[0]->m_bFlip);
    EXPECT_EQ(deck.m_slotPlayer[2]->m_pos, (rt::Vec2{mapWidth / 2 - 540, laneCenter - 20}));

    userData().m_worldBoss->m_bossId = unitId::worldBoss;
    // More than 32 bits can hold, and it must replace the 100 hp of the table row.
    userData().m_worldBoss->m_bossHp = 123'456'789'000;
    units->addPlayerForGuildBossBattle();
    EXPECT_EQ(units->m_boss->maxHp(), 123'456'789'000);
}

TEST_F(UnitOwner, AHeroBattleBlamesAFallOnTheUnitsPlaceAndNotItsSide) {
    battle.m_stageInfo.m_mode = BattleMode::HeroBattle;
    HeroBattleInfo& record = *userData().m_heroBattle;
    // There is no current opponent yet, so the call has to refuse.
    EXPECT_FALSE(units->addPlayerForHeroBattle());

    EnemyInfo fight;
    record.m_currentEnemy = &fight;
    // An enemy-side unit is put into place 1 of the own team. Its fall must be noted for that
    // place, which would go wrong if the side of the unit decided it.
    Player& confused = add({.enemy = true});
    record.m_battlePlayers[1] = &confused;
    remove(confused);
    EXPECT_THAT(fight.m_myDown, ElementsAre(false, true, false));
    EXPECT_THAT(fight.m_enemyDown, testing::Each(false));
    EXPECT_EQ(record.m_battlePlayers[1].get(), nullptr);
}

} // namespace
