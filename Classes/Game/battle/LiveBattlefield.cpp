/*
 * Passes what units ask and order on to the game manager, the HUD and the dialogue manager. It
 * caches nothing, so each answer reflects the present state of the battle. Orders such as win or
 * bringBoss are state changes, and so follow the rules of GameManager::setState. The one longer
 * piece of work is moveCamera, which turns the values of an animation frame into a zoom or a shake
 * of the map.
 */
#include "Game/battle/LiveBattlefield.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FXManager.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "engine/graphics/VXAnimationInfo.h"

PlayerManager* LiveBattlefield::units() const {
    return m_game.m_playerManager.get();
}

FXManager* LiveBattlefield::effects() const {
    return m_game.m_fxManager.get();
}

BulletManager* LiveBattlefield::bullets() const {
    return m_game.m_bulletManager.get();
}

GameMessageManager* LiveBattlefield::messages() const {
    return m_game.m_gameMessageManager.get();
}

MapView* LiveBattlefield::map() const {
    return m_game.m_mapManager.get();
}

BattleMode LiveBattlefield::mode() const {
    return m_game.mode();
}

bool LiveBattlefield::isPlaying() const {
    return m_game.isPlaying();
}

bool LiveBattlefield::isOver() const {
    return m_game.isOver();
}

// Compares by number: Playing (21) and Tutorial (22) pass, while EnemyBaseWave (20), Won (12) and
// Lost (11) do not. A new state numbered above 21 would count as fighting too.
bool LiveBattlefield::isFighting() const {
    return m_game.state() >= BattleState::Playing;
}

void LiveBattlefield::lose() {
    m_game.setState(BattleState::Lost);
}

void LiveBattlefield::win() {
    m_game.setState(BattleState::Won);
}

void LiveBattlefield::bringBoss() {
    m_game.setState(BattleState::BossAppears);
}

// Cannot reopen a decided battle, since setState keeps one that is won or lost as it is.
void LiveBattlefield::resumePlay() {
    m_game.setState(BattleState::Playing);
}

float LiveBattlefield::battleTime() const {
    return m_game.battleTime();
}

// The factor multiplies the HUD's speed: at a HUD speed of 2, the battle runs at 2 * 0.3 = 0.6. A
// later change of state can end it.
void LiveBattlefield::playInSlowMotion() {
    m_game.setAnimationSpeed(GameManager::slowMotion);
}

void LiveBattlefield::procEnemyDie(const Player* unit) {
    m_game.procEnemyDie(unit);
}

bool LiveBattlefield::drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw) {
    return m_game.drawAni(ani, x, y, row, ticker, draw);
}

StageKind LiveBattlefield::stageKind() const {
    return m_game.m_stageInfo.m_stageKind;
}

int LiveBattlefield::enemyLevel() const {
    return m_game.m_stageInfo.enemyLevel();
}

float LiveBattlefield::enemyFactor() const {
    return m_game.m_stageInfo.m_enemyFactor;
}

void LiveBattlefield::setEnemyFactor(float factor) {
    m_game.m_stageInfo.m_enemyFactor = factor;
}

void LiveBattlefield::setTimeLeft(float seconds) {
    m_game.m_stageInfo.m_modeValues[StageInfo::TimeLeft] = seconds;
}

// A view and not a copy: what a unit writes here changes the stage's own waves.
std::span<WAVE_INFO> LiveBattlefield::baseWaves() {
    return m_game.m_stageInfo.m_baseWaves;
}

float LiveBattlefield::overtimeFactor() const {
    return m_game.m_overtimeFactor;
}

void LiveBattlefield::moveCamera(const ANIFRAME& frame, float loadScale) {
    // Frames give zoom in thousandths, so an amount of 1500 becomes 1.5.
    constexpr float zoomUnit = 1000;
    constexpr int noHold = -1;
    MapManager& map = *m_game.m_mapManager;
    const auto amount = static_cast<float>(frame.value(FrameValue::CameraAmount));
    const float duration = toSeconds(frame.value(FrameValue::CameraDuration));
    const int hold = frame.value(FrameValue::CameraHold);
    // A frame whose event is none of these three leaves the camera alone.
    switch (static_cast<CameraEvent>(frame.value(FrameValue::CameraEvent))) {
    case CameraEvent::ZoomAndHold:
        return map.setZoom(ZoomKind::In, amount / zoomUnit, duration,
                           hold == noHold ? MapManager::noReturn : toSeconds(hold));
    case CameraEvent::Zoom: return map.setZoom(ZoomKind::Out, amount / zoomUnit, duration, MapManager::noReturn);
    // Only the shake grows with loadScale, as it is a distance and the zoom a ratio: amount 10 at
    // scale 2 shakes by 20.
    case CameraEvent::Shake: return map.setShake(loadScale * amount, duration);
    }
}

void LiveBattlefield::follow(Player* unit, bool snap) {
    m_game.m_mapManager->setTarget(unit, snap);
}

// Null between battles, as the HUD holds its animations only during one.
VXAnimationInfo* LiveBattlefield::hudAni() const {
    return inGameUI().m_gameUiAni;
}

VXAnimationInfo* LiveBattlefield::commonUiAni() const {
    return m_game.m_commonUiAni;
}

const HITRECT* LiveBattlefield::miniMap() const {
    return inGameUI().m_progressBarRect;
}

float LiveBattlefield::headerOffset() const {
    return inGameUI().m_headerY;
}

void LiveBattlefield::setHeroSkillEffect() {
    inGameUI().setHeroSkillEffect();
}

bool LiveBattlefield::tutorialAwaitsAction() const {
    return dialogueManager().m_state == DialogueState::WaitForAction;
}

// The next step starts with the dialogue manager's next paint, not inside this call.
void LiveBattlefield::advanceTutorial() {
    dialogueManager().setNextStep();
}
