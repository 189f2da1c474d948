/*
 * Checks effects, projectiles and battle messages by painting them frame by frame while the units
 * stand still. The fixture's play function advances the frames, blast and shoot put an armed
 * effect or bullet on the stage, and damages reads what the enemies have lost. Most tests run
 * without real content and add hit areas to otherwise bare animation rows. Those based on
 * EffectArt load the real pack and check the drawn sprites and the hits of the actual artwork.
 */
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/GameMessageManager.h"
#include "content/art/cannonball/projectiles.h"
#include "content/art/hero2_FX/air_strike.h"
#include "content/art/hit_fx/blasts.h"
#include "content/art/msg_ready/banners.h"
#include "tests/support/BattleStage.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

using test::Content;
using testing::ElementsAre;

constexpr int blastRow = 40;
constexpr int shotRow = 1;

// The units stand still: only effects, projectiles and texts are painted.
class Shooting : public testing::Test, public test::BattleStage {
protected:
    explicit Shooting(Content content = Content::None) : BattleStage(content) {
        // The options live in the user data, outside the fixture, so a test that depends on one
        // sets it itself.
        userData().m_options.zoomIn = true;
        hundred.m_attack = 100;
        // Without a hit factor the attack would do no damage, however large it is.
        hundred.m_hitFactor = 1;
    }

    void play(float seconds) {
        // Rounds to the nearest whole frame, so a small error in the division cannot drop the last
        // one.
        for (long frames = std::lround(seconds / frameTime); frames > 0; --frames) {
            nextFrame();
            effects.downLayerFXPaint();
            bullets.paint();
            effects.paint();
            messages.paint();
            messages.postPaint();
        }
    }

    // Places an armed effect with no owner. The row must exist and a slot must be free, because
    // the result of playOnce is used directly.
    FX& blast(int row = blastRow, float x = 300) {
        FX& effect = *effects.playOnce(nullptr, row, {x, 0});
        effect.arm(false, hundred, nullptr);
        effect.setCanHitCheck(true);
        return effect;
    }

    // From the left, testing for hits on every draw.
    Bullet& shoot(BulletKind kind, int pierce, rt::Vec2 target = {mapWidth, -100}) {
        *bullets.m_ani->findRow(shotRow) = {.frames = {ANIFRAME{}}};
        // The row was replaced just before, so repeated shots do not pile up areas on its single
        // frame.
        addArea(bullets.m_ani, shotRow, 0, AreaType::Plain, -30, 30);
        Bullet& bullet = *bullets.findEmtpy();
        bullet.init(kind, nullptr, shotRow, {10, -100}, nullptr);
        bullet.m_speed = 20;
        bullet.m_pierce = pierce;
        bullet.m_damageInfo = hundred;
        bullet.setTargetPos(target);
        return bullet;
    }

    void lineUp(std::initializer_list<float> places) {
        for (const float x : places)
            add({.x = x, .enemy = true});
    }

    // Lists the lost health in the order the enemies were added, which is from left to right after
    // lineUp. It counts from the maximum, so damage from earlier shots in the same test is
    // included.
    std::vector<int> damages() const {
        std::vector<int> lost;
        for (const Player* enemy : units->enemies())
            lost.push_back((enemy->maxHp() - enemy->hp()).get());
        return lost;
    }

    // References to the managers that the battle holds; the stage is a base class, so it is built
    // before them.
    FXManager& effects = *battle.m_fxManager;
    BulletManager& bullets = *battle.m_bulletManager;
    GameMessageManager& messages = *battle.m_gameMessageManager;
    DAMAGEINFO hundred;
};

using Effects = Shooting;
using Projectiles = Shooting;
using Messages = Shooting;

TEST_F(Effects, AreRefusedWithoutARowOrASlotAndEndByTheirRowOrLifetime) {
    EXPECT_EQ(effects.playOnce(nullptr, -1, {}), nullptr);
    EXPECT_EQ(effects.playOnce(nullptr, 5000, {}), nullptr);

    effects.addFX(FXKind::Normal, nullptr, 0, 2, {}, 0, false);
    // Both effects are given two seconds, but only one effect is left after 1.9, so the lifetime
    // does not hold for both kinds. The loop below fills the remaining slots with effects that end
    // with their row.
    effects.addFX(static_cast<FXKind>(3), nullptr, 0, 2, {}, 0, false);
    while (effects.playOnce(nullptr, 0, {})) {
    }
    EXPECT_EQ(effects.m_fx.count(), FXManager::maxEffects);
    play(1.9f);
    EXPECT_EQ(effects.m_fx.count(), 1);
    play(0.2f);
    EXPECT_EQ(effects.m_fx.count(), 0);
}

TEST_F(Effects, HitTheFirstUnitsUnderEachHitFrameAndPassNothingOnToTheSlotsNextUse) {
    for (const int frame : {1, 3})
        addArea(effects.m_hitAni, blastRow, frame, AreaType::Plain, -100, 100);
    // An area that is not a hit area: if frame 2 counted as well, the blast would do 300 instead
    // of 200.
    addArea(effects.m_hitAni, blastRow, 2, AreaType::SpawnPoint, -100, 100);
    // The blast at 300 reaches from 200 to 400, so the unit at 100 stays out of it.
    lineUp({100, 250, 300, 350});
    blast().m_maxHits = 2;

    play(0.05f);
    EXPECT_THAT(damages(), testing::Each(0));
    play(1);
    // Two hit frames with two targets each: the units at 250 and 300 take 100 twice, and the limit
    // shuts out the one at 350.
    EXPECT_THAT(damages(), ElementsAre(0, 200, 200, 0));

    // No limit is set this time. If the slot had kept the old limit of 2, the last unit would
    // still be unhurt.
    blast();
    play(1);
    EXPECT_THAT(damages(), ElementsAre(0, 400, 400, 200));
}

TEST_F(Effects, KeepTheFirstHitFramesOfALongRow) {
    addArea(effects.m_hitAni, blastRow, 0, AreaType::Plain, -100, 100);
    auto& frames = effects.m_hitAni->findRow(blastRow)->frames;
    // The frame is copied first because assign must not be given a reference to an element of the
    // vector it replaces.
    frames.assign(40, ANIFRAME(frames.front()));
    EXPECT_EQ(blast().m_hitCount, FX::maxHitFrames);
}

TEST_F(Effects, StealLifeOnlyWithAKillAndNeedNoOwnerForIt) {
    Player& owner = add({.stats = {{UnitStat::Hp, 10}, {UnitStat::LifeSteal, 5000}}});
    FX& effect = blast();
    effect.m_owner = &owner;
    effect.setHit(&add({.enemy = true}));
    EXPECT_EQ(owner.hp(), 10);
    effect.setHit(&add({.enemy = true, .stats = {{UnitStat::Hp, 1}}}));
    // The heal is half of the attack of 100, not of the single health point the victim had left.
    EXPECT_EQ(owner.hp(), 60);

    // After this call the effect no longer reaches its owner: the next kill still works, but the
    // owner's health stays at 60.
    units->checkTarget(&owner);
    Player& victim = add({.enemy = true, .stats = {{UnitStat::Hp, 1}}});
    effect.setHit(&victim);
    EXPECT_TRUE(victim.isDying());
    EXPECT_EQ(owner.hp(), 60);
}

TEST_F(Effects, WithAPullBoxDrawUnitsInAndNeverHit) {
    addArea(effects.m_hitAni, blastRow, 0, AreaType::Pull, -200, 200);
    Player& light = add({.x = 450, .enemy = true});
    Player& heavy = add({.x = 460, .enemy = true, .stats = {{UnitStat::PushResist, 10'000}}});
    blast();
    play(1);
    // Both units stand inside the box, which reaches from 100 to 500. The light one is drawn
    // towards the centre, the resistant one stays, and neither is hurt although the effect is
    // armed.
    EXPECT_LT(light.m_pos.x, 430);
    EXPECT_EQ(heavy.m_pos.x, 460);
    EXPECT_THAT(damages(), testing::Each(0));
}

TEST_F(Effects, LoseTheGroundLayerAtLowGraphics) {
    userData().m_options.lowGraphics = true;
    // The layer is set after the effect has started, so it is removed while playing and not
    // refused at the start.
    effects.playOnce(nullptr, 0, {})->m_downLayer = true;
    effects.playOnce(nullptr, 0, {});
    play(frameTime);
    EXPECT_EQ(effects.m_fx.count(), 1);
}

TEST(SlotPool, PaintsEveryListedObjectThoughOneRebuildsTheList) {
    struct Item {
        void recycle() {}
        bool paint() {
            // Rewrites the list during the pool's walk over it. A walk over the live list would
            // paint slot 0, find a list of one entry, and stop before reaching slot 2.
            list->clear();
            list->add(2);
            return true;
        }
        SlotList<3>* list = nullptr;
    };
    SlotPool<Item, 3> pool;
    SlotList<3> list;
    for (int slot = 0; slot < 3; ++slot) {
        pool.take()->list = &list;
        list.add(slot);
    }
    // The list still names slot 1 after it is freed, so painting has to pass over it. The other
    // two report that they are done, and the count must fall to 0.
    pool.free(1);
    pool.paint(list);
    EXPECT_EQ(pool.count(), 0);
}

TEST_F(Projectiles, PierceAsManyAsTheirCountEachMoreWeaklyUntilAShieldStopsThem) {
    lineUp({200, 300, 400, 500});
    shoot(BulletKind::Straight, 3);
    play(1);
    // Each unit passed takes a tenth off: 100, 90, 81. The fourth is not reached because the count
    // is used up.
    EXPECT_THAT(damages(), ElementsAre(100, 90, 81, 0));
    EXPECT_EQ(bullets.m_bullets.count(), 0);

    // The shield is on the first unit in line, so the second must still show the 90 from the first
    // shot.
    units->getEnemy(0)->addFixedBuff(BuffType::MeleeShield, 5000, 5000);
    shoot(BulletKind::Straight, 3);
    play(1);
    EXPECT_EQ(damages()[1], 90);
}

TEST_F(Projectiles, FlyNearlyLevelAndEndAtTheEdgeOfTheMap) {
    // Targets far below or above would need steep angles, but the heading is held to 10 degrees
    // down and 5 up. A target below and behind gives 175, which is 5 degrees off level to the
    // left.
    const std::pair<rt::Vec2, float> headings[] = {{{100, 900}, 10}, {{100, -900}, -5}, {{0, 900}, 175}};
    for (const auto& [target, degrees] : headings)
        EXPECT_NEAR(shoot(BulletKind::Straight, 1, target).m_angle * 180 / std::numbers::pi, degrees, 0.01);
    // A target at the starting point gives no direction, and the turn rate keeps its starting
    // value.
    EXPECT_EQ(shoot(BulletKind::Straight, 1, {10, -100}).m_turnRate, Bullet::startingTurnRate);
    play(4);
    EXPECT_EQ(bullets.m_bullets.count(), 0);
}

TEST_F(Projectiles, ThatLandLeaveTheDamageToAnImpactWithHitAreas) {
    addArea(effects.m_hitAni, blastRow, 1, AreaType::Plain, -100, 100);
    lineUp({400, 900});
    for (const BulletKind kind : {BulletKind::Aimed, BulletKind::Homing}) {
        Bullet& bullet = shoot(kind, 1, {400, -1});
        bullet.m_bHoming = kind == BulletKind::Homing;
        bullet.m_speed = bullet.m_bHoming ? 600 : 20;
        bullet.m_impactRow = blastRow;
        bullet.m_bImpactPlain = false;
    }
    play(3);
    // Two impacts of 100 make 200. If the bullets also did damage on landing, the sum would be
    // higher.
    EXPECT_THAT(damages(), ElementsAre(200, 0));
    EXPECT_EQ(bullets.m_bullets.count(), 0);
}

TEST_F(Messages, TakeTheirKindFromTheValueAndTheTarget) {
    const Player& mine = add({});
    const Player& theirs = add({.enemy = true});
    const auto kindOf = [&](int value, bool critical, const Player& target, const Player* attacker) {
        // Reads the kind straight from the result, so it is only for cases that do produce a
        // message.
        return messages.addDamageMessage(value, critical, false, &target, {}, attacker)->m_kind;
    };
    EXPECT_EQ(kindOf(-150, false, theirs, &mine), MessageKind::EnemyDamage);
    EXPECT_EQ(kindOf(-150, false, mine, &theirs), MessageKind::UserDamage);
    EXPECT_EQ(kindOf(-150, true, mine, nullptr), MessageKind::Critical);
    // A positive value is a heal even with the critical flag set, while for damage the flag goes
    // before the side.
    EXPECT_EQ(kindOf(300, true, mine, &mine), MessageKind::Heal);
    EXPECT_EQ(kindOf(0, false, theirs, &mine), MessageKind::Miss);
    // A miss between units of one side shows nothing, so there is no message to read a kind from.
    EXPECT_EQ(messages.addDamageMessage(0, false, false, &mine, {}, &mine), nullptr);

    // Their rows are blank here, without the object that a number follows.
    play(2);
    EXPECT_EQ(messages.m_message.count(), 0);
}

TEST_F(Messages, CreditTheDamageMeterWithWhatIsShown) {
    NormalBattleInfo& deck = *userData().m_normalBattle;
    Player& mine = add({});
    // The same unit is entered as a slot's player and as another slot's linked player, and both
    // slots must be credited.
    deck.m_slotPlayer[1] = deck.m_slotLinkedPlayer[2] = &mine;
    for (const float x : {-201.0f, -200.0f, 921.0f})
        messages.addDamageMessage(-150, false, false, nullptr, {x, 0}, &mine);
    // Three messages of 150 leave 150 and not 450, so only one of the three places counts as
    // shown.
    EXPECT_EQ(deck.m_slotDamage[1], 150);
    EXPECT_EQ(deck.m_slotDamage[2].displayText(), "150");
}

TEST_F(Messages, MayAllBeBannersAndEndAtOnceWithoutTheirAnimation) {
    while (messages.addGameMessage(MessageKind::Ready, 0, nullptr, 0)) {
    }
    // Banners alone may take all the slots; none are held back for damage numbers.
    EXPECT_EQ(messages.m_message.count(), GameMessageManager::maxMessages);
    play(frameTime);
    EXPECT_EQ(messages.m_message.count(), 0);
}

class EffectArt : public Shooting {
protected:
    EffectArt() : Shooting(Content::RealPack) {}
};

TEST_F(EffectArt, ReadyBannersShowTheRoundAndEachHoldTheirAnimation) {
    namespace wave = art::msgReady::wave;
    battle.m_stageInfo.m_mode = BattleMode::HeroBattle;
    EnemyInfo fight;
    fight.m_waves = 1;
    userData().m_heroBattle->m_currentEnemy = &fight;

    const GameMessage* first = messages.addGameMessage(MessageKind::Ready, 0, nullptr, 0);
    EXPECT_EQ(first->m_ani->findObject(wave::row, 2, wave::number)->item, 20);
    play(1);
    messages.addGameMessage(MessageKind::Ready, 0, nullptr, 0);
    play(1.6f);
    // After 2.6 seconds the first banner is over and the second, begun one second later, still
    // plays. The animation must outlive the first banner and be released with the last.
    ASSERT_EQ(messages.m_message.count(), 1);
    EXPECT_NE(g->findAnimation(art::msgReady::name), nullptr);
    messages.removeAll();
    EXPECT_EQ(g->findAnimation(art::msgReady::name), nullptr);
}

TEST_F(EffectArt, ANumberIsDrawnGlyphByGlyph) {
    messages.addDamageMessage(-1240, true, false, nullptr, {300, 200}, nullptr);
    play(0.5f);
    // 1240 is shortened to five characters, each a sprite of its own, and the minus sign is not
    // drawn.
    EXPECT_EQ(g->m_spriteCount, std::ssize(std::string_view("1.24K")));
}

TEST_F(EffectArt, AStandingShotIsDrawnAtItsOwnSizeAndMirroredAsItsUnit) {
    const auto drawn = [&](float size, bool flip) {
        // Clears the shot from the previous call, so the first sprite in the scene belongs to the
        // new one.
        bullets.removeAll();
        Bullet& shot = *bullets.findEmtpy();
        shot.init(BulletKind::Stationary, nullptr, art::cannonball::bullet::row, {300, -100}, nullptr);
        shot.m_size = size;
        shot.m_bFlip = flip;
        play(frameTime);
        endFrame();
        EXPECT_FALSE(scene.sprites().empty());
        // The expectation above does not stop the function, so an empty scene has to return a
        // blank sprite instead of reading a first element.
        return scene.sprites().empty() ? rt::Sprite{} : scene.sprites().front();
    };
    const rt::Sprite upright = drawn(1, false);
    const rt::Sprite mirrored = drawn(0.5f, true);
    EXPECT_GT(upright.scale.x, 0);
    EXPECT_FALSE(upright.flipX);
    EXPECT_TRUE(mirrored.flipX);
    EXPECT_FLOAT_EQ(mirrored.scale.x, upright.scale.x / 2);
}

TEST_F(EffectArt, AnAirStrikeBombsAheadOfWhereItStopsAndFliesOff) {
    lineUp({50, 700});
    FX* plane = effects.addFX(FXKind::AirStrike, g->loadAniData(art::hero2FX::name, 1), art::hero2FX::flying::row, 0,
                              rt::Vec2{-200, -250}, 1, false);
    plane->arm(false, hundred, nullptr);
    // The plane heads for 100, yet the unit at 50 is spared and the one at 700 is hit twice, so
    // the bombs fall well ahead of the stop.
    plane->m_dest.x = 100;
    play(8);
    EXPECT_THAT(damages(), ElementsAre(0, 200));
    EXPECT_EQ(effects.m_fx.count(), 0);
}

TEST_F(EffectArt, AMineLayerLeavesAMineThatHurtsTheOtherSide) {
    lineUp({300});
    effects.addFX(FXKind::CannonMine, nullptr, art::hitFx::mineDrop::row, FX::playOnce, rt::Vec2{300, 0}, 1, false)
        ->arm(false, hundred, nullptr);
    // Runs the whole stage here, where play would only paint.
    run(2);
    EXPECT_THAT(damages(), ElementsAre(100));
}

TEST_F(EffectArt, HurtsAlikeAtBothGraphicsLevelsAndTheFastestSpeedLosesNoHit) {
    // The large health leaves room for the hits of all rows in three passes.
    const Player& target = add({.x = 300, .enemy = true, .stats = {{UnitStat::Hp, 99'000}, {UnitStat::MaxHp, 99'000}}});
    const auto damageByRow = [&](bool lowGraphics, float speed) {
        userData().m_options.lowGraphics = lowGraphics;
        effects.init();
        g->m_speedFactor = speed;
        std::vector<int> dealt;
        for (int row = 0; row < effects.m_hitAni->rowCount(); ++row) {
            const VXInteger before = target.hp();
            if (effects.m_hitAni->hasRow(row))
                blast(row);
            // Waits until the row's effects have all ended, so that late hits are not counted for
            // the next row. Missing rows add a 0, which keeps the index equal to the row number.
            while (effects.m_fx.count() > 0)
                play(frameTime);
            dealt.push_back((before - target.hp()).get());
        }
        return dealt;
    };

    const std::vector<int> normal = damageByRow(false, 1.6f);
    EXPECT_EQ(normal[0], 0);
    EXPECT_EQ(normal[art::hitFx::shell::row], 100);
    EXPECT_EQ(normal[art::hitFx::firePatch::row], 300);
    EXPECT_EQ(normal[art::hitFx::vortex::row], 500);
    EXPECT_EQ(damageByRow(true, 1.6f), normal);
    // At this speed one step can pass several animation frames, and the hit frames among them must
    // still count.
    EXPECT_EQ(damageByRow(false, 7.2f), normal);
}

} // namespace
