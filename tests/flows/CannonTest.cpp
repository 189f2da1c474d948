/*
 * Checks that the cannon's button does nothing while it cools down and, once ready, hurts an enemy
 * in view and starts cooling down again. The field is emptied first, so that the lost health can
 * only come from the cannon.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "tests/flows/Flow.h"

namespace {

using CannonTest = test::Flow;

TEST_F(CannonTest, ATapShellsWhatIsInViewOnceItIsReady) {
    constexpr rt::Vec2 button{62, 310};
    userData().m_options.joinLabUnits = false;
    start();
    GameManager& battle = gameManager();
    ASSERT_TRUE(until([&] { return battle.isPlaying(); }));
    game.wait(1);

    // Nobody else is left to hurt it.
    PlayerManager& field = *battle.m_playerManager;
    for (Player* unit : field.m_players) {
        if (unit && unit->kind() != DataKind::Base)
            field.removePlayer(unit);
    }
    battle.m_stageInfo.m_waves = {};
    Player* victim = field.addEnemy(unitId::walker, 1000, 1);
    ASSERT_TRUE(victim);
    victim->setMotion(Motion::Idle);
    // The map's own position and the middle of the lane put the target in view.
    victim->m_pos = {battle.m_mapManager->m_mapPos.x, battle.m_mapManager->m_laneCenter};

    game.tap(button);
    game.wait(2);
    EXPECT_EQ(victim->hp(), victim->maxHp());

    // Ends the cooldown by hand, so the same tap that has just failed must now work.
    inGameUI().m_cannonCooldown = 0;
    game.tap(button);
    game.wait(2);
    EXPECT_LT(victim->hp(), victim->maxHp() - 100);
    EXPECT_GT(inGameUI().m_cannonCooldown, 0);
}

} // namespace
