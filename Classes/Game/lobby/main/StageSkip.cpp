/*
 * Moves the normal battle to another stage in two calls. First moveTo writes the new place into
 * the player's data and loads the stage record, then restart builds the battle from that record.
 */
#include "Game/lobby/main/StageSkip.h"

#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"

namespace stageSkip {

bool isBattleReady() {
    const GameManager& game = gameManager();
    const BattleState state = game.state();
    return game.isLoaded() && game.mode() == BattleMode::NormalStage &&
           (state == BattleState::Playing || state == BattleState::Countdown || state == BattleState::RunIn);
}

void moveTo(int stageIndex) {
    const int chapter = chapterOf(stageIndex);
    const int stage = stageOf(stageIndex);
    UserDataManager& user = userData();
    user.set(UserStat::Chapter, chapter);
    user.set(UserStat::Stage, stage);
    user.getNowChapter()->currentStage = static_cast<std::int16_t>(stage);

    // The chapter data is held only while the stage record is loaded: it comes first and is freed
    // straight after.
    GameManager& game = gameManager();
    game.loadChapterData(chapter);
    game.loadStageData(chapter, stage);
    game.freeChapterData();
}

void restart(bool loadMap) {
    GameManager& game = gameManager();
    // The map name comes from m_stageInfo. Without loadMap, the stage starts on the map already in
    // place.
    if (loadMap)
        game.m_mapManager->loadMap(game.m_stageInfo.mapName());
    game.initNewStage();
    game.m_mapManager->setTarget(game.m_playerManager->m_myGate, false);
}

} // namespace stageSkip
