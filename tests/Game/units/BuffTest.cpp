/*
 * Checks on a staged battle how buffs take a unit's slots, change its factors and motion, and wear
 * off. The tests give buffs to the fixture's enemy unit or to units they add, let battle time pass
 * with run or runUntil, and read the unit's state back. Most amounts are ten-thousandths, so 5000
 * is a half, and durations are in milliseconds. A buff made without a duration lasts one second,
 * which is why many tests look after 0.9 seconds and again 0.2 seconds later.
 */
#include "Game/battle/InGameUI.h"
#include "Game/data/Ratio.h"
#include "Game/units/FXManager.h"
#include "Game/units/UnitArt.h"
#include "tests/support/BattleStage.h"

#include <gmock/gmock.h>

using test::buffOf;
using enum BuffType;

namespace {

class Buffs : public testing::Test, public test::BattleStage {
protected:
    static long slotsInUse(Player& unit) { return std::ranges::count_if(unit.m_buff, &Buff::m_bActive); }
    // Fills in the attack alone, since the ticking, healing and bomb buffs below take their share
    // from it.
    static DAMAGEINFO attackOf(const VXInteger& attack) {
        DAMAGEINFO damage;
        damage.m_attack = attack;
        return damage;
    }

    Player& zombie = add({.x = 1000, .enemy = true});
};

TEST_F(Buffs, FactorsTakeTheirFormAndReturnToRest) {
    struct Case {
        BuffType type;
        int amount;
        float factor;
        float rest;
    };
    // The amount is read differently by type: 12000 becomes the multiplier 1.2, Dodge keeps only
    // what exceeds 10000 (10500 gives 500), FlatDefence takes 300 as it is, and Ice ignores its
    // 7000 and gives 0. The last column shows that factors which multiply rest at 1 and those
    // which add rest at 0.
    for (const Case& c : {Case{Attack, 12000, 1.2f, 1},
                          {Dodge, 10500, 500, 0},
                          {FlatDefence, 300, 300, 0},
                          {HpAbsorb, 2500, 0.25f, 0},
                          {MagicShield, 4000, 0.4f, 1},
                          {Ice, 7000, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        zombie.addBuff(buffOf(c.type, c.amount), nullptr);
        run(0.9f);
        EXPECT_NEAR(zombie.m_buffFactor[c.type], c.factor, 0.01);
        run(0.2f);
        EXPECT_EQ(zombie.m_buffFactor[c.type], c.rest);
        // The slot may be freed later than the factor is reset, so up to one more second is
        // allowed.
        EXPECT_TRUE(runUntil([&] { return slotsInUse(zombie) == 0; }, 1));
    }
}

TEST_F(Buffs, TheSameTypeRenewsItsSlotAndASixthTypeLeavesNoTrace) {
    zombie.addBuff(buffOf(Attack, 30000), nullptr);
    // Attack comes again with a smaller amount and must reuse its slot, replacing 3 with 2 instead
    // of keeping the larger value. Five types then fill the five slots, and Ice, the sixth, must
    // be refused before it can freeze the unit.
    for (const BuffType type : {Attack, Defence, CritChance, CritDamage, Speed, Ice})
        zombie.addBuff(buffOf(type, 20000), nullptr);

    EXPECT_EQ(slotsInUse(zombie), 5);
    EXPECT_EQ(zombie.m_buffFactor[Attack], 2);
    // The speed buff doubles the ticker's resting speed of 1.5, which must come back exactly once
    // the buff ends.
    EXPECT_EQ(zombie.m_ticker.speed, 3);
    EXPECT_FALSE(zombie.isFrozen());
    run(1.1f);
    EXPECT_EQ(zombie.m_ticker.speed, 1.5f);
}

TEST_F(Buffs, ImmunityShieldsAndResistancesRefuseTheirTypes) {
    // Tells whether a fresh unit accepts the buff. Stun and death may show as a motion instead of
    // a slot, so both are looked at. A shield already holds one slot, and shielded counts as 0 or
    // 1 in the comparison, so only a further slot is taken as acceptance.
    const auto takes = [&](const test::Stats& stats, bool shielded, BuffType type) {
        Player& unit = add({.stats = stats});
        if (shielded)
            unit.addBuff(buffOf(MeleeShield, 5000), nullptr);
        unit.addBuff(buffOf(type, ratioOne), nullptr);
        return unit.m_motion != Motion::Idle || slotsInUse(unit) > shielded;
    };
    const test::Stats immune{{UnitStat::ControlResist, ratioOne}};
    for (const BuffType type : {Stun, Death, Flame, Poison, Ice, IceSlow, Confuse, HitDefence, HitConfuse}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_TRUE(takes({}, false, type));
        EXPECT_FALSE(takes(immune, false, type));
        EXPECT_FALSE(takes({}, true, type));
    }
    // Defence passes both barriers. Bomb ignores control resistance but is stopped by a shield, so
    // the two barriers do not cover the same types.
    EXPECT_TRUE(takes(immune, true, Defence));
    EXPECT_TRUE(takes(immune, false, Bomb));
    EXPECT_FALSE(takes({}, true, Bomb));
    EXPECT_FALSE(takes({{UnitStat::StunResist, ratioOne}}, false, HitStun));
    EXPECT_FALSE(takes({{UnitStat::FreezeResist, ratioOne}}, false, IceSlow));
    EXPECT_FALSE(takes({{UnitStat::ConfuseResist, ratioOne}}, false, Confuse));
    EXPECT_TRUE(takes({{UnitStat::StunResist, ratioOne}}, false, Ice));
}

TEST_F(Buffs, AStunWaitsForAKnockDownToEnd) {
    zombie.setMotion(Motion::Down);
    zombie.addBuff(buffOf(Stun, 1000), nullptr);
    EXPECT_EQ(zombie.m_motion, Motion::Down);
    ASSERT_TRUE(runUntil([&] { return zombie.m_motion == Motion::Stun; }));
    // The stun's second counts from the moment the stun motion begins, not from addBuff, so the
    // time spent lying down does not shorten it.
    run(0.9f);
    EXPECT_EQ(zombie.m_motion, Motion::Stun);
    run(0.2f);
    EXPECT_EQ(zombie.m_motion, Motion::Walk);
}

TEST_F(Buffs, AFreezeStopsOnlyItsBearerAndEndsInAKnockDown) {
    Player& other = add({.x = 2000, .enemy = true});
    zombie.setMotion(Motion::Walk);
    other.setMotion(Motion::Walk);
    zombie.addBuff(buffOf(Ice, 0), nullptr);
    run(0.9f);
    EXPECT_EQ(zombie.m_pos.x, 1000);
    // The frozen unit's own ticker stands still while the other walks on and the global pause
    // stays off, so the freeze must not be made by pausing the whole battle.
    EXPECT_EQ(zombie.m_ticker.time, 0);
    EXPECT_LT(other.m_pos.x, 1900);
    EXPECT_FALSE(g->getAniPause());
    run(0.2f);
    EXPECT_EQ(zombie.m_motion, Motion::Down);
}

TEST_F(Buffs, AFrozenUnitLeavesAPausedBattlePaused) {
    zombie.addBuff(buffOf(Ice, 0), nullptr);
    g->setAniPause(true);
    // Painting a frozen unit must leave the pause flag as it was found; clearing it afterwards
    // would set the paused battle going again.
    zombie.paint();
    EXPECT_TRUE(g->getAniPause());
}

TEST_F(Buffs, ConfusionTurnsAUnitOnItsOwnSideUntilItEnds) {
    Player& neighbour = add({.x = 1050, .enemy = true});
    neighbour.stopDelay(UnitTimer::Attack1);
    zombie.addBuff(buffOf(Confuse, 5000), nullptr);
    // A second confusion must not switch the side again, or the unit would be back among its
    // friends with the buff still active.
    zombie.addBuff(buffOf(Confuse, 5000), nullptr);
    EXPECT_TRUE(zombie.isConfused());
    EXPECT_EQ(zombie.m_facing, Facing::Right);
    // Until the lists are rebuilt it stands first among its own opponents.
    zombie.m_searchDelay = 0;
    zombie.canAttack();
    EXPECT_EQ(zombie.m_attackTarget, &neighbour);

    run(1.1f);
    EXPECT_LT(neighbour.hp(), 1000);
    EXPECT_TRUE(zombie.m_bEnemySide && zombie.m_bFlip && zombie.m_facing == Facing::Left);
}

TEST_F(Buffs, ConfusionStunsTheMainHeroAndStaysAConfusion) {
    Player& hero = add({.kind = DataKind::Hero});
    units->m_mainHero = &hero;
    const BuffInfo confusion = buffOf(Confuse, 2000);
    hero.addBuff(confusion, nullptr);
    // The hero gets the shared record first, so the zombie's confusion also shows that turning it
    // into a stun left the record unchanged.
    zombie.addBuff(confusion, nullptr);

    EXPECT_EQ(hero.m_motion, Motion::Stun);
    EXPECT_FALSE(hero.m_bEnemySide);
    EXPECT_TRUE(zombie.isConfused());
}

TEST_F(Buffs, PoisonAndHealingTickEverySecond) {
    const DAMAGEINFO attack = attackOf(400);
    // Each tick takes half of 400. In 3.5 seconds there are three ticks, so 1000 falls to 400.
    zombie.addBuff(buffOf(Poison, 5000, 3500), &attack);
    run(4);
    EXPECT_EQ(zombie.hp(), 400);

    // A tenth of 400 is healed at once and again after one and two seconds: 440, 480, 520.
    zombie.addBuff(buffOf(HealOverTime, 1000, 2500), &attack);
    EXPECT_EQ(zombie.hp(), 440);
    run(3);
    EXPECT_EQ(zombie.hp(), 520);

    zombie.addBuff(buffOf(Flame, 20000, 9000), &attack);
    run(1.1f);
    EXPECT_TRUE(zombie.isDying());
    EXPECT_EQ(slotsInUse(zombie), 0);
}

TEST_F(Buffs, HealsAreExactFarBeyond64Bits) {
    const VXInteger unit("1000000000000000000000000000000");
    const DAMAGEINFO attack = attackOf(unit * 8);
    // A quarter of the maximum of 100 units is 25, while Heal takes a quarter of the attack of 8
    // units, which is 2. The patient's single starting point must survive in the sum, which
    // rounding through floating point would lose.
    for (const auto& [type, healed] : {std::pair{KillHeal, 25}, {HealShare, 25}, {Heal, 2}}) {
        Player& patient = add({.stats = {{UnitStat::Hp, 1}, {UnitStat::MaxHp, unit * 100}}});
        patient.addBuff(buffOf(type, 2500), &attack);
        EXPECT_EQ(patient.hp(), unit * healed + 1);
    }
}

TEST_F(Buffs, ABombBurstsOnceWhenItsTimeIsUp) {
    const DAMAGEINFO attack = attackOf(100);
    // The draw list has to be rebuilt before getFX can show an effect that has just appeared or
    // ended.
    const auto blast = [&] {
        battle.m_fxManager->calDrawOrder();
        return battle.m_fxManager->getFX(0);
    };
    zombie.addBuff(buffOf(Bomb, 30000, 2000), &attack);
    EXPECT_FALSE(runUntil(blast, 1.9f));
    ASSERT_TRUE(runUntil(blast, 0.2f));
    EXPECT_EQ(blast()->m_damage.m_attack, 300);
    EXPECT_EQ(slotsInUse(zombie), 0);
    EXPECT_TRUE(runUntil([&] { return !blast(); }, 1));
}

TEST_F(Buffs, SkillsRouteEachBuffByItsTarget) {
    SkillInfo skill;
    skill.set(SkillStat::Id, firstId::activeSkill);
    skill.m_buffInfo = {buffOf(Attack, 20000, 1000, BuffTarget::Self), buffOf(Speed, 20000, 1000, BuffTarget::OwnSide),
                        buffOf(Defence, 20000), buffOf(None, 0)};
    // Reads the active types in slot order and then clears them, so each check sees only what was
    // added since the previous one.
    const auto buffsOn = [](Player& unit) {
        std::vector<BuffType> types;
        for (const Buff& buff : unit.buffSlots()) {
            if (buff.m_bActive)
                types.push_back(buff.m_type);
        }
        unit.initBuff();
        return types;
    };
    using testing::ElementsAre;
    Player& caster = add({.x = 950});
    Player& mate = add({.x = 900});
    Player& straggler = add({.x = 890});

    zombie.applyBuff(&skill, nullptr, &caster);
    EXPECT_THAT(buffsOn(caster), ElementsAre(Attack));
    EXPECT_THAT(buffsOn(zombie), ElementsAre(Defence));

    // This call hands out all three kinds of target: Attack to the caster, Speed to the caster and
    // its mate, Defence to the opponent. The earlier applyBuff left Speed out.
    caster.applyBuffToMyTeam(&skill, *caster.slotReach(0), 2);
    EXPECT_THAT(buffsOn(caster), ElementsAre(Attack, Speed));
    EXPECT_THAT(buffsOn(mate), ElementsAre(Speed));
    EXPECT_THAT(buffsOn(straggler), ElementsAre());
    EXPECT_THAT(buffsOn(zombie), ElementsAre(Defence));
}

TEST_F(Buffs, EveryUnitShowsItsOwnBanner) {
    VXAnimationInfo* hud = InGameUI::Instance()->m_gameUiAni;
    hud->params = {{.x = 1, .y = 1, .second = noAniIndex}};
    // Both banners use this one row, so a text left behind in it by one unit would show up for the
    // other.
    hud->rows[hudArt::buffBannerRow] = {.frames = {{.objects = {{.kind = AniObjKind::Text}}}}};
    zombie.m_pos = {300, 300};
    zombie.showBuffBanner("first", false);
    Player& other = add({.x = 100});
    other.m_pos.y = 300;
    other.showBuffBanner("second", false);
    step();
    EXPECT_THAT(texts(), testing::UnorderedElementsAre("first", "second"));
    run(2);
    EXPECT_THAT(texts(), testing::IsEmpty());
}

} // namespace
