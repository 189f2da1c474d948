/*
 * Loads stage data, puts the barricades up and starts or restarts a stage. loadGenData fills the
 * enemy groups that loadStageData needs, and the resulting m_stageInfo supplies level and strength
 * to addStageEnemy and setBarricade. initNewStage clears the field and rebuilds it while the art
 * is renewed, then beginRunIn passes control to the state machine. setBattleTutorial takes its own
 * route to chapter 0, stage 0.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/units/Battlefield.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "content/tables/enemy_group.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr std::string_view newZombieTable = "new_zombie_info";

// The order matters: spread and base values are read back after both attacks have been raised. If
// applyRatio yields 10 for an attack of 100 and 8 for a low attack of 80, they become 110 and 88
// with a spread of 22.
void raiseAttack(Player& unit, int bonus) {
    unit.add(UnitStat::Attack, applyRatio(unit.get(UnitStat::Attack), bonus));
    unit.add(UnitStat::LowAttack, applyRatio(unit.get(UnitStat::LowAttack), bonus));
    unit.set(UnitStat::AttackSpread, unit.get(UnitStat::Attack) - unit.get(UnitStat::LowAttack));
    unit.set(UnitStat::AttackBase, unit.get(UnitStat::Attack));
    unit.set(UnitStat::LowAttackBase, unit.get(UnitStat::LowAttack));
}

} // namespace

void GameManager::loadGenData() {
    m_enemyGroups.load(table::enemyGroup::name);
}

// Needs m_enemyGroups to be loaded first. The last argument is ignored.
void GameManager::loadStageData(int chapter, int stage, bool) {
    m_stageInfo.load(tables().chapter(), m_enemyGroups, chapter, stage, m_graphics->m_scale);
}

void GameManager::setModeData() {
    m_busMustSurvive = false;
    preloadBoss();
}

Player* GameManager::addStageEnemy(int id) {
    return m_playerManager->addEnemy(id, m_stageInfo.enemyLevel(), m_stageInfo.m_enemyFactor);
}

// A unit the player does not own is built at level 1.
Player* GameManager::addOwnBarricade(int id) {
    const PlayerInfo* owned = m_userData->findUnit(id);
    return m_playerManager->addBarricade(id, owned ? owned->getInt(UnitStat::Level) : 1, false);
}

void GameManager::setBarricade() {
    if (mode() != BattleMode::NormalStage)
        return;
    addCannon();
    addOwnBarricade(unitId::myGate);
    if (m_hasEnemyGate)
        m_playerManager->addBarricade(unitId::enemyGate, m_stageInfo.enemyLevel(), false);

    // An x of 0 marks an unused slot. Other values are scaled to the screen and set on the middle
    // of the lane.
    for (const int x : m_stageInfo.m_subGateX) {
        if (Player* gate = x != 0 ? addStageEnemy(unitId::subGate) : nullptr) {
            gate->m_pos = {static_cast<float>(x) * m_graphics->m_scale, m_mapManager->m_laneCenter};
            gate->setMotion(Motion::Idle);
        }
    }
}

void GameManager::addCannon() {
    Player* cannon = m_playerManager->addBarricade(unitId::cannon, m_userData->accountLevel() + 1, false);
    m_playerManager->m_cannon = cannon;
    if (cannon) {
        // A locked research leaves the cannon's attack as built.
        if (LabInfo::isUnlocked(m_userData->research(BattleResearch::CannonAttack)))
            raiseAttack(*cannon, m_userData->researchBonus(BattleResearch::CannonAttack));
        cannon->m_bInvulnerable = true;
        cannon->m_bUntargetable = true;
    }
    // Even while it is locked, this research holds the cannon's plain cool-down.
    const LabInfo* cooldown = m_userData->research(BattleResearch::CannonCooldown);
    InGameUI::Instance()->setUpCannon(cooldown ? toSeconds(cooldown->effect()) : 0);
}

void GameManager::initNewStage() {
    // Half a battle cannot restart in place.
    if (!isLoaded() || m_state == BattleState::Loading) {
        startBattle();
        return;
    }
    initNewGame();
    m_fxManager->removeAll();
    m_bulletManager->removeAll();
    // The old units go before renewArt, whose callback fills the field again.
    m_playerManager->releasePlayer();
    m_mapManager->restoreMapWidth();

    // Art that the last stage brought and this one does not need goes, as it would with a load of the stage.
    m_playerManager->renewArt([this] {
        preloadNormalStage();
        setBarricade();
        m_playerManager->calDrawOrder();
        m_mapManager->moveToStart();
        m_mapManager->m_baseZoom = MapManager::defaultZoom;
        m_playerManager->addMyTeamForNormalBattle();
    });
    // The team joined after the order was worked out inside the callback, so it is worked out
    // again.
    m_playerManager->calDrawOrder();
    // The timer is left run out, so a restart gets only the briefest run-in.
    beginRunIn();
    m_userData->m_normalBattle->resetDamageRank();

    // Only a restart in place gets here, as the early return above leaves the count alone. The
    // test keeps it from going below 0.
    if (m_userData->getInt(UserStat::BonusStagesLeft) > 0)
        m_userData->add(UserStat::BonusStagesLeft, -1);
}

void GameManager::beginRunIn() {
    // Without an enemy gate the camera keeps the target it had.
    if (m_playerManager->m_enemyGate)
        m_mapManager->setTarget(m_playerManager->m_enemyGate, true);
    setState(BattleState::RunIn);
}

void GameManager::setBattleTutorial() {
    setState(BattleState::Loading);
    DialogueManager::Instance()->init(firstTutorial::script, true);
    // The stage is read from the chapter tables, so it has to come between their load and their
    // release.
    loadChapterData(0);
    loadStageData(0, 0);
    freeChapterData();
}

void GameManager::checkNewZomibe() {
    m_newZombies.load(localizedTableName(newZombieTable));
    for (const WAVE_INFO& wave : m_stageInfo.m_waves) {
        for (const WAVE_ENEMY& entry : wave.m_entries) {
            // Ids of 0 or less are empty entries. The check comes before each save, so a known
            // zombie is not saved again.
            if (entry.id > 0 && m_userData->checkNewZombie(entry.id))
                m_userData->saveNewZombie(entry.id);
        }
    }
}
