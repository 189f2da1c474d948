/*
 * Plays the prologue from the title's button to its end, then enters the lobby as usual to show
 * that it leaves a normal stage behind and no content missing.
 */
#include "Game/battle/GameManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "tests/flows/Flow.h"

namespace {

using IntroTest = test::Flow;

TEST_F(IntroTest, ItPlaysToItsEndAndReturnsToTheTitle) {
    ASSERT_TRUE(until(isWaitingForTouch));
    lobbyRoot().m_lobbyTitle->doButtonIntro();
    const GameManager& battle = gameManager();
    ASSERT_TRUE(until([&] { return battle.state() == BattleState::Prologue; }));
    ASSERT_TRUE(battle.m_playerManager->m_mainHero);
    EXPECT_EQ(battle.m_playerManager->m_mainHero->id(), 2);

    // The prologue runs longer than the usual patience, hence 300 here. start then works only if
    // the game is back at its title.
    ASSERT_TRUE(game.waitUntil([&] { return !battle.m_prologueStarted; }, 300));
    EXPECT_GT(battle.m_prologueWaves, 0);
    start();
    ASSERT_TRUE(until([&] { return battle.isPlaying(); }));
    EXPECT_EQ(battle.mode(), BattleMode::NormalStage);
    EXPECT_EQ(rt::contentMisses().count(), 0);
}

} // namespace
