/*
 * Checks the battle screen of each mode: what a result pays, where the player goes next, and how
 * touches reach the cannon and the camera. The fixture runs on real content with recording links
 * in place of the lobby and the online service. standAt() sets the stage, its rewards and empty
 * recordings, and showResult() enters an outcome and draws its screen until that screen changes
 * the battle's state. Tests then compare the recorded payments and calls, often as exact lists.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/MapManager.h"
#include "Game/battle/hud/ResultRules.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "runtime/ContentMisses.h"
#include "tests/support/BattleStage.h"
#include "tests/support/RecordingLinks.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::Pair;
using testing::StartsWith;

namespace {

TEST(ResultRules, MoveAndRankTheStage) {
    EXPECT_EQ(result::stageAfterWin(stageIndex(0, 199)), stageIndex(1, 0));
    EXPECT_EQ(result::stageAfterWin(lastStageIndex), lastStageIndex);

    // A loss goes back three stages but not below 0. From the first stages of a later chapter it
    // lands on stage 195 of the chapter before, not on the 199 that plain counting gives.
    const std::pair<int, int> losses[] = {
        {5, 2}, {3, 0}, {1, 0}, {stageIndex(3, 2), stageIndex(2, 195)}, {stageIndex(3, 3), stageIndex(3, 0)}};
    for (const auto& [lost, next] : losses)
        EXPECT_EQ(result::stageAfterLoss(lost), next) << lost;

    // The level rises at index 9, the tenth stage, and again at 19, which is why the win at 19
    // below reports level 3.
    EXPECT_EQ(result::accountLevelAt(8), 1);
    EXPECT_EQ(result::accountLevelAt(9), 2);
    // 7,000,070 is 7000 * 1000 + 7 * 10, so 9000 counts as 7000. Stage 29 of the first chapter
    // gives the 29000 expected further down.
    EXPECT_EQ(result::stageRankingScore(9000, 7), 7'000'070u);
}

class InGameUITest : public testing::Test, public test::BattleStage {
protected:
    using Screen = void (InGameUI::*)();

    InGameUITest() : BattleStage(test::Content::RealPack) {
        user.init();
        hud.init(BattleMode::NormalStage);
        nextFrame();
    }

    void frame(Screen screen) {
        nextFrame();
        (hud.*screen)();
    }

    // Until it hands the battle on, or for ten seconds.
    void showResult(BattleState outcome, Screen screen) {
        // The field is written directly so that setState() always sees a change from Playing, also
        // when the same outcome is shown twice in one test.
        battle.m_state = BattleState::Playing;
        battle.setState(outcome);
        for (int frames = 0; frames < 600 && battle.state() == outcome; ++frames)
            frame(screen);
    }

    void standAt(int stage, int best, StageKind kind = StageKind::Normal) {
        user.set(UserStat::Chapter, chapterOf(stage));
        user.set(UserStat::Stage, stageOf(stage));
        user.set(UserStat::BestStage, best);
        battle.m_stageInfo.m_stageKind = kind;
        auto& rewards = battle.m_stageInfo.m_rewards;
        rewards[StageInfo::GoldReward].amount = 1000;
        rewards[StageInfo::SapphireReward].amount = 10;
        rewards[StageInfo::FirstClearReward].id = item::jewel;
        rewards[StageInfo::FirstClearReward].amount = 7;
        // Emptied so that a test with several wins compares each one's payments alone.
        lobby.paid.clear();
        lobby.calls.clear();
        online.calls.clear();
    }

    void win() { showResult(BattleState::Won, &InGameUI::drawGameStageBattleWon); }

    test::RecordingLobby lobby;
    test::RecordingOnline online;
    UserDataManager& user = userData();
    InGameUI& hud = inGameUI();
};

TEST_F(InGameUITest, AWinPaysOnceAndFirstClearGiftsOnlyOnANewBest) {
    // Index 19 is shown as stage 20. Beating a best of 18 adds the seven jewels, and this win also
    // brings 15 stored zombies.
    standAt(19, 18);
    win();
    EXPECT_THAT(lobby.paid, ElementsAre(Pair(item::gold, 1000), Pair(item::sapphire, 10), Pair(item::jewel, 7),
                                        Pair(item::storedZombie, 15)));
    EXPECT_THAT(lobby.calls, ElementsAre("show 20 – stage cleared!"));
    EXPECT_THAT(online.calls, Contains("LEVELUP_3"));
    EXPECT_EQ(user.currentStage(), 20);
    EXPECT_EQ(user.getNowChapter()->currentStage, 20);
    EXPECT_EQ(user.bestStage(), 19);
    EXPECT_EQ(battle.state(), BattleState::RunIn);

    // Index 20 is a new best too, but the account level stays at 3 and no zombies come.
    standAt(20, 19);
    win();
    EXPECT_THAT(lobby.paid, ElementsAre(Pair(item::gold, 1000), Pair(item::sapphire, 10), Pair(item::jewel, 7)));

    standAt(20, 20);
    // A bonus of 2000 turns 1000 gold into 1200, so it is counted in hundredths of a percent. The
    // stage equals the best, hence no first clear gift.
    user.m_costumes.front().bonus = 2000;
    user.set(UserStat::Costume, Costume::StageGold);
    win();
    EXPECT_THAT(lobby.paid, ElementsAre(Pair(item::gold, 1200), Pair(item::sapphire, 10)));
}

TEST_F(InGameUITest, ANewBestBossPaysKeysAndIsRankedUnlessThePlayerIsBlocked) {
    standAt(29, 28, StageKind::EnemyBase);
    win();
    EXPECT_THAT(lobby.paid, Contains(Pair(item::goldenKey, 5)));
    EXPECT_THAT(lobby.calls, Contains("show 30 Boss – stage cleared!"));
    EXPECT_THAT(online.calls, Contains("TOP_RANKING 29000"));

    user.setBlockList(R"({"BLOCK": ["player-1"]})");
    // The block list names the recording link's player by a literal, so this makes sure that the
    // two match before the absence of a ranking call means anything.
    ASSERT_TRUE(user.isBlock(online.playerId()));
    standAt(39, 38, StageKind::EnemyBase);
    win();
    EXPECT_THAT(online.calls, Not(Contains(StartsWith("TOP_RANKING"))));
}

TEST_F(InGameUITest, TheLastStageOfAChapterLoadsTheNextAfresh) {
    // A best of 300 makes this win a replay, yet the player still moves on. Crossing into a new
    // chapter goes through Loading, where the next stage of the same chapter needs just a RunIn.
    standAt(199, 300);
    win();
    EXPECT_EQ(user.currentStage(), stageIndex(1, 0));
    EXPECT_EQ(battle.state(), BattleState::Loading);
    EXPECT_THAT(online.calls, Contains("review"));
}

TEST_F(InGameUITest, ALossFallsBackAndRestartsWithoutGainingAHoldOnAnyAnimation) {
    // The restart after a loss sets the screen up again. Were the animation loaded without giving
    // up the earlier hold, the count would grow with each loss and the animation could not be
    // freed.
    const int holders = hud.m_gameUiAni->loadCount;
    standAt(5, 5);
    showResult(BattleState::Lost, &InGameUI::drawGameStageBattleLose);

    EXPECT_EQ(user.currentStage(), 2);
    EXPECT_EQ(battle.state(), BattleState::RunIn);
    EXPECT_THAT(lobby.calls, ElementsAre("mission failed"));
    EXPECT_EQ(hud.m_gameUiAni->loadCount, holders);
    EXPECT_FALSE(g->findAnimation("gameover"));

    // Three frames leave the screen half shown with its animation loaded, so releaseRes() has to
    // free what the finished screen would have freed itself.
    battle.setState(BattleState::Lost);
    for (int frames = 0; frames < 3; ++frames)
        frame(&InGameUI::drawGameStageBattleLose);
    ASSERT_TRUE(g->findAnimation("gameover"));
    hud.releaseRes();
    EXPECT_FALSE(g->findAnimation("gameover"));
}

TEST_F(InGameUITest, ASubwayWinPaysItsLevelAndKeepsTheWholeDeckAlive) {
    battle.m_stageInfo.m_mode = BattleMode::Subway;
    INFINITY_LEVELDATA& level = user.m_subway->m_levels.emplace_back();
    level.m_rewardCount = 1;
    level.m_rewards[0].id = item::cell;
    level.m_rewards[0].amount = 3;
    // The level lies far past the one entry in m_levels; the win still pays that entry and stores
    // level 1.
    user.m_subway->m_currentLevel = 100'000;

    // Index 6 is the seventh slot. Its unit must celebrate, while a unit on the field that is in
    // no slot dies, so a check that stopped short of this slot would show here.
    user.m_normalBattle->m_slotUnit.at(6) = user.findUnit(army::firstStarter);
    const Player& seventh = add({.id = army::firstStarter});
    const Player& summoned = add({.id = army::secondStarter});
    battle.setState(BattleState::Won);
    frame(&InGameUI::drawGameInfinityBattleWon);
    EXPECT_EQ(seventh.m_motion, Motion::Victory);
    EXPECT_EQ(summoned.m_motion, Motion::Die);

    for (int frames = 0; frames < 600 && battle.isOver(); ++frames)
        frame(&InGameUI::drawGameInfinityBattleWon);
    EXPECT_THAT(lobby.paid, ElementsAre(Pair(item::cell, 3)));
    EXPECT_EQ(user.getInt(UserStat::SubwayLevel), 1);
    EXPECT_EQ(battle.state(), BattleState::Loading);
    EXPECT_EQ(battle.mode(), BattleMode::NormalStage);
}

TEST_F(InGameUITest, TheWorldBossPaysByDamageAndSurvivesADivisorOfZero) {
    battle.m_stageInfo.m_mode = BattleMode::WorldBoss;
    WorldBossBattleInfo& record = *user.m_worldBoss;
    record.m_damage = 1000;
    record.m_battleTime = 65.5f;
    frame(&InGameUI::drawGameUI);
    // Minutes, seconds and hundredths: 65.5 seconds are 1, 5 and 50.
    EXPECT_THAT(texts(), Contains("01:05:50"));

    // Tiers 0 to 3 hold the item and a base of 5, tiers 4 to 7 the rates. For 1000 damage the
    // first pays 5 + 1000 * 2 = 2005 and the second 5 + 1000 / 300 = 8 in whole numbers; rates of
    // 0 and -1 add nothing. The item ids have to follow one another from gold on.
    const int rates[] = {2, 300, 0, -1};
    for (int tier = 0; tier < 4; ++tier) {
        record.m_tiers[tier].id = item::gold + tier;
        record.m_tiers[tier].amount = 5;
        record.m_tiers[4 + tier].amount = rates[tier];
    }
    showResult(BattleState::Lost, &InGameUI::drawGameGuildBossBattleLose);
    EXPECT_THAT(lobby.paid, ElementsAre(Pair(item::gold, 2005), Pair(item::jewel, 8), Pair(item::sapphire, 5),
                                        Pair(item::unitStone, 5)));
    EXPECT_EQ(battle.state(), BattleState::Loading);
}

TEST_F(InGameUITest, TheWorldBossShowsTheDeckThatFightsIt) {
    battle.m_stageInfo.m_mode = BattleMode::WorldBoss;
    NormalBattleInfo& deck = *user.m_normalBattle;
    ASSERT_TRUE(deck.addSlot(user.findUnit(army::firstStarter)));
    ASSERT_TRUE(deck.addSlot(user.findUnit(army::secondStarter)));
    Player& fighter = add({.id = army::firstStarter});
    // The clips that cut health bars, which are all narrower than the screen.
    const auto barWidths = [&](int hp) {
        fighter.set(UnitStat::Hp, hp);
        lobby.faces.clear();
        frame(&InGameUI::drawGameUI);
        std::vector<float> widths;
        for (const rt::Rect& clip : scene.clips()) {
            if (clip.width < rt::designWidth)
                widths.push_back(clip.width);
        }
        return widths;
    };

    const std::vector<float> full = barWidths(1000);
    EXPECT_THAT(lobby.faces, ElementsAre(army::firstStarter, army::secondStarter));
    // Each stands under its own place of the lobby's squad bar.
    ASSERT_EQ(lobby.facePoints.size(), 2u);
    EXPECT_LT(lobby.facePoints[0].x, lobby.facePoints[1].x);
    EXPECT_THAT(rt::contentMisses().list(), testing::IsEmpty());
    // Only the member on the field has one, cut to its share of the health, in whole pixels.
    ASSERT_EQ(full.size(), 1u);
    // A quarter of the health should give a quarter of the width; the tolerance of 1 covers the
    // cut to whole pixels.
    const std::vector<float> quarter = barWidths(250);
    ASSERT_EQ(quarter.size(), 1u);
    EXPECT_NEAR(quarter[0], full[0] / 4, 1);
}

TEST_F(InGameUITest, AHeroBattleIsTheBestOfThreeBouts) {
    battle.m_stageInfo.m_mode = BattleMode::HeroBattle;
    EnemyInfo opponent;
    user.m_heroBattle->m_currentEnemy = &opponent;

    // One win each sends the battle back to Playing with nothing paid; the third bout decides it
    // and pays once.
    showResult(BattleState::Won, &InGameUI::drawGameHeroBattleWon);
    EXPECT_TRUE(battle.isPlaying());
    showResult(BattleState::Lost, &InGameUI::drawGameHeroBattleLose);
    EXPECT_TRUE(battle.isPlaying());
    EXPECT_TRUE(lobby.paid.empty());

    showResult(BattleState::Won, &InGameUI::drawGameHeroBattleWon);
    EXPECT_EQ(opponent.m_waves, 3);
    EXPECT_EQ(lobby.paid.size(), 1u);
    EXPECT_THAT(lobby.calls, ElementsAre("show Victory!", "hero battle won"));
    // The opponent lives on this test's stack while the user data outlives it, so the pointer must
    // not stay behind. The checks above are all EXPECT, which lets this line run even when one
    // fails.
    user.m_heroBattle->m_currentEnemy = nullptr;
}

TEST_F(InGameUITest, TheCannonReloadsOnlyInPlayAndFiresByTouchOrByTheBoost) {
    Player& cannon = add({});
    units->m_cannon = &cannon;
    hud.setUpCannon(0.1f);
    // Copied, because drawing registers the buttons again. The button lies inside the battle view,
    // where a touch can also start a drag, so a press on it during the countdown must do neither.
    const BUTTONRECT button = *g->getButtonRectByIdx(0);
    EXPECT_LT(button.top + button.height, g->m_bottomPanelHeight);
    const auto reload = [&] {
        // Ten frames outlast the reload of 0.1. Stopping as soon as the cannon fires keeps the
        // cooldown at its maximum for the last check; another frame could already lower it.
        for (int frames = 0; frames < 10 && cannon.m_motion != Motion::Attack1; ++frames)
            frame(&InGameUI::drawGameUI);
    };

    battle.m_state = BattleState::Countdown;
    reload();
    hud.touchPressButton(button.centerX, button.centerY, 0);
    EXPECT_EQ(cannon.m_motion, Motion::Idle);
    EXPECT_FALSE(battle.m_mapManager->m_panDragging);

    battle.m_state = BattleState::Playing;
    reload();
    hud.touchPressButton(button.centerX, button.centerY, 0);
    EXPECT_EQ(cannon.m_motion, Motion::Attack1);

    cannon.m_motion = Motion::Idle;
    user.m_battleBoost.on = true;
    reload();
    EXPECT_EQ(cannon.m_motion, Motion::Attack1);
    EXPECT_EQ(hud.m_cannonCooldown, hud.m_cannonCooldownMax);
}

TEST_F(InGameUITest, OnlyADragInTheBattleViewPansTheCamera) {
    const MapManager& map = *battle.m_mapManager;
    hud.touchPressButton(400, 800, 0);
    EXPECT_FALSE(map.m_panDragging);

    hud.touchPressButton(400, 200, 0);
    const float start = map.m_panPos.x;
    hud.touchMoveEvent(390, 200, 0);
    // This move ends outside the battle view and must not count. The 10 pixels before it give 30
    // units at three a pixel; with this one it would be 900.
    hud.touchMoveEvent(100, 800, 0);
    hud.touchReleaseEvent(100, 800, 0);
    EXPECT_FLOAT_EQ(map.m_panPos.x - start, 30);
    EXPECT_FALSE(map.m_panDragging);
}

TEST_F(InGameUITest, ACutInEndsWhenTheHeroIsRemovedOrTheStageRestarts) {
    Player& hero = add({});
    const float fullSpeed = g->m_speedFactor;
    const std::function<void()> interruptions[] = {[&] { hud.init(BattleMode::NormalStage); },
                                                   [&] {
                                                       units->m_mainHero = nullptr;
                                                       hud.drawMessage();
                                                   }};
    for (const auto& interrupt : interruptions) {
        // Set on every pass, since the second interruption takes the hero away. Either way the
        // slowed speed and the fade must be undone, or they would stay with the battle.
        units->m_mainHero = &hero;
        hud.setHeroSkillEffect();
        ASSERT_LT(g->m_speedFactor, fullSpeed);
        interrupt();
        EXPECT_FALSE(hud.m_cutInOn);
        EXPECT_EQ(battle.m_mapManager->m_fadeMode, FadeMode::Clear);
        EXPECT_EQ(g->m_speedFactor, fullSpeed);
    }
}

} // namespace
