/*
 * Paints one frame of the battle, choosing by state what is drawn and whether the fight moves on.
 * paint wraps paintState with the per-frame setup, and paintState hands over to one draw method
 * per state. Drawing and game logic are interleaved: drawGamePlaying runs the mode's rules before
 * it draws, so the states built on it keep the battle going, while those built on drawStillFrame
 * show the field without running those rules. Scoped objects change time, shader or button state
 * for part of a frame and put it back before the panels on top are drawn.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/FloatingText.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"

namespace {

// How far beside the screen a frame's sound is still heard.
constexpr float hearingRange = 200;

// No time passes for whatever is drawn in this scope.
class ScopedStandstill {
public:
    // When off, each value is set to what it already was, so callers can create the object
    // unconditionally and pass the condition in.
    ScopedStandstill(VXGraphics* g, bool on)
        : m_deltaTime(g->m_deltaTime, on ? 0 : g->m_deltaTime), m_frameTime(g->m_frameTime, on ? 0 : g->m_frameTime),
          m_pause(g, on) {}

private:
    ScopedValue<float> m_deltaTime;
    ScopedValue<float> m_frameTime;
    ScopedAniPause m_pause;
};

} // namespace

void GameManager::paint() {
    // Power saving switches off only the drawing. The frame is still walked through, because the
    // battle's rules run inside the draw methods, and drawing is switched on again at the end of
    // paint.
    if (m_userData->m_options.powerSave)
        m_graphics->setDraw(false);
    VXSound::Instance()->m_effectVolume = 1;
    floating::newFrame();
    // The prologue's last scenes are all that plays without a battle.
    if (isLoaded() || m_state == BattleState::Prologue)
        paintState();
    m_graphics->setDraw(true);
}

void GameManager::paintState() {
    // The state is read once, so a change made while drawing usually shows from the next frame on.
    switch (state()) {
    case BattleState::Loading: break;
    case BattleState::Pause: drawGamePause(); break;
    case BattleState::Prologue: drawGamePrologue(); break;
    case BattleState::RunIn:
        procRunIn();
        drawGamePlaying();
        break;
    case BattleState::Countdown:
        procCountdown();
        drawGamePlaying();
        break;
    case BattleState::ModeStart: drawGameHeroModeStart(); break;
    case BattleState::Dialogue: drawGameDialogue(); break;
    case BattleState::Lost: drawGameOver(); break;
    case BattleState::Won: drawGameWon(); break;
    case BattleState::WonItemInfo: drawWonUnderItemInfo(); break;
    case BattleState::NextWave: drawGameHeroModeNextWave(); break;
    case BattleState::BossAppears: drawGameBossGen(); break;
    case BattleState::SubwayStart: drawGameInfinityModeStart(); break;
    case BattleState::Still:
    case BattleState::SecondStill: drawHeldFrame(); break;
    case BattleState::EnemyBaseWave: drawGameNormalStageEnemyBaseWave(); break;
    case BattleState::Playing: drawGamePlaying(); break;
    case BattleState::Tutorial: drawGameTutorial(); break;
    }
}

void GameManager::procModeRules() {
    switch (mode()) {
    // Hero battles run both rule sets, their own win and loss check first. Modes without a case,
    // such as Intro, follow the normal stage's rules.
    case BattleMode::HeroBattle:
        procHeroBattle();
        procNormaStage();
        break;
    case BattleMode::Subway: procInfinityBattle(); break;
    case BattleMode::WorldBoss: procGuildBossBattle(); break;
    default: procNormaStage(); break;
    }
}

void GameManager::drawGamePlaying() {
    procModeRules();
    moveCamera();
    drawGround();
    drawUnits();
    m_mapManager->drawUpLayer();
    m_playerManager->drawPlayerHP();
    drawAirborne();
    InGameUI::Instance()->drawMessage();
    drawHud();
    m_gameMessageManager->postPaint();
}

// Runs no rules and leaves the camera to the caller. Unlike in drawGamePlaying, the health bars
// come before the upper map layer, which is therefore painted over them.
void GameManager::drawStillFrame() {
    drawGround();
    drawUnits();
    m_playerManager->drawPlayerHP();
    m_mapManager->drawUpLayer();
    drawAirborne();
    drawHud();
}

void GameManager::drawBannerFrame() {
    moveCamera();
    drawStillFrame();
    m_gameMessageManager->postPaint();
}

void GameManager::moveCamera() {
    m_mapManager->setMapPos(m_playerManager->m_mainHero.get());
}

void GameManager::drawGround() {
    m_mapManager->drawDownLayer();
    m_fxManager->downLayerFXPaint();
}

void GameManager::drawUnits() {
    m_playerManager->prePaint();
    m_playerManager->paint();
    m_playerManager->postPaint();
}

void GameManager::drawAirborne() {
    m_bulletManager->paint();
    m_fxManager->paint();
    m_gameMessageManager->paint();
}

void GameManager::drawHud() {
    InGameUI::Instance()->drawGameUI();
    m_fxManager->uILayerFXPaint();
}

void GameManager::drawGamePause() {
    {
        // The scope has to close before the pause menu is drawn, or the menu would stand still
        // with the battle.
        const ScopedStandstill frozen(m_graphics, true);
        moveCamera();
        drawStillFrame();
    }
    // Comes between the HUD and the menu, so that the reset falls on what the HUD left behind and
    // not on the menu's own buttons.
    m_graphics->resetButton();
    InGameUI::Instance()->drawGamePause();
}

void GameManager::drawGameDialogue() {
    DialogueManager& dialogue = *DialogueManager::Instance();
    {
        // The rules in drawGamePlaying still run during a pausing dialogue, but with a delta time
        // and frame time of zero. The dialogue itself is painted outside the scope, in normal
        // time.
        const ScopedStandstill frozen(m_graphics, dialogue.m_pauseBattle);
        drawGamePlaying();
    }
    dialogue.paint();
}

void GameManager::drawGameTutorial() {
    DialogueManager& dialogue = *DialogueManager::Instance();
    {
        // Pauses animations only; unlike in drawGameDialogue, the delta time and frame time keep
        // their values.
        const ScopedAniPause paused(m_graphics, dialogue.m_pauseBattle);
        drawGamePlaying();
    }
    dialogue.paint();
}

void GameManager::drawGameHeroModeNextWave() {
    drawStillFrame();
}

void GameManager::drawHeldFrame() {
    // The hold covers just this frame's drawing and is undone on return.
    const ScopedValue held(m_graphics->m_buttonHold, true);
    moveCamera();
    drawStillFrame();
}

void GameManager::drawGameOver() {
    {
        // Ends with the block, so the field turns grey but the result panel keeps its colours.
        const ScopedShader grey(m_graphics, Shader::Gray);
        drawBannerFrame();
    }
    InGameUI& hud = *InGameUI::Instance();
    switch (mode()) {
    case BattleMode::NormalStage: hud.drawGameStageBattleLose(); break;
    case BattleMode::HeroBattle: hud.drawGameHeroBattleLose(); break;
    case BattleMode::Subway: hud.drawGameInfinityBattleLose(); break;
    case BattleMode::WorldBoss: hud.drawGameGuildBossBattleLose(); break;
    // Modes without a case, such as Intro, get the grey field and no panel, whereas drawGameWon
    // falls back to the stage panel.
    default: break;
    }
}

void GameManager::drawGameWon() {
    moveCamera();
    drawStillFrame();
    InGameUI& hud = *InGameUI::Instance();
    switch (mode()) {
    case BattleMode::HeroBattle: hud.drawGameHeroBattleWon(); break;
    case BattleMode::Subway: hud.drawGameInfinityBattleWon(); break;
    default: hud.drawGameStageBattleWon(); break;
    }
}

void GameManager::drawWonUnderItemInfo() {
    {
        const ScopedValue held(m_graphics->m_buttonHold, true);
        drawGameWon();
    }
    neighbour::lobby().drawItemTooltip();
}

// Draws an animation and plays the sound attached to its current frame. The draw flag is not
// consulted for the sound, so a call that draws nothing can still be heard. Without an animation
// it answers true and leaves the ticker alone.
bool GameManager::drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw) {
    if (!ani)
        return true;
    // The newFrame test plays the sound once per animation frame, however many paints that frame
    // lasts. On a screen 1280 wide, x = -150 is heard and x = -200 is not.
    if (ticker->newFrame && x > -hearingRange && x < m_graphics->m_width + hearingRange) {
        // Zero or less means that the frame has no sound; 12 would play "12.mp3".
        if (const int sound = m_graphics->getFrameInfo(ani, row, ticker->frame, FrameValue::Sound); sound > 0)
            VXSound::Instance()->playEffect(std::to_string(sound) + ".mp3");
    }
    return m_graphics->drawAni(ani, x, y, row, ticker, draw);
}
