/*
 * Builds the one canvas and paints each frame. Creation prepares the graphics, strings and files,
 * enters the title state and only then publishes the instance. From then on update() fixes the
 * frame's time step and render() paints the battle and the lobby, or the lobby alone, with the
 * popups over them. The end of a frame also decides whether the next one starts with drawing
 * switched off.
 */
#include "engine/shell/GameCanvas.h"

#include "engine/core/VXFile.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/graphics/VXUICanvas.h"
#include "engine/shell/PartStates.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"

#include <algorithm>
#include <utility>

GameCanvas* GameCanvas::createScene(GameParts& game) {
    static rt::Immortal<GameCanvas> canvas(game);
    canvas->init();
    // Set only after init(), so whatever init() calls still finds Instance() null and must not
    // depend on it.
    s_instance = canvas.get();
    return canvas.get();
}

void GameCanvas::init() {
    m_graphics = VXGraphics::Instance(rt::designWidth, rt::designHeight, 0, rt::designWidth);
    m_graphics->setupArrays(rt::scene());
    m_graphics->loadStrData();
    m_files = VXFile::Instance();
    initApplication();
    rt::frameLoop().setKeepScreenOn(true);
}

void GameCanvas::initApplication() {
    m_graphics->setClip(0, 0, m_graphics->m_width, m_graphics->m_height, true);
    // Called only so that the battle exists before the first frame; the result is not needed.
    m_game.battle();
    setGameState(GameState::Title);
}

void GameCanvas::setGameState(GameState state) {
    m_gameState = state;
    // Leaving play puts the HUD back to step 0; entering play keeps its step.
    if (state != GameState::InGame)
        m_game.hud().m_step = 0;
    m_graphics->resetButton();
}

void GameCanvas::update(float elapsedSeconds) {
    // A frame of 0.1 s counts as about 0.033 s, while one of 1/60 s keeps its length.
    m_graphics->m_deltaTime = m_graphics->m_frameTime = std::min(elapsedSeconds, maxFrameTime);
    render();
}

void GameCanvas::render() {
    VXSound::Instance()->delayProc(m_graphics->m_deltaTime);
    m_graphics->buttonHold(m_game.isPopupOpen());
    if (m_gameState == GameState::InGame)
        paintBattleUnderLobby();
    else if (m_gameState == GameState::Title)
        m_game.lobby().paint();
    m_game.popups().paint();
    if (m_game.battle().m_state == BattleState::Loading)
        m_game.drawBattleLoading();
    // Comes after the painting above, so switching drawing off takes nothing away from this frame.
    hideCoveredBattle();
    m_graphics->getToucButtonIdx();
    m_graphics->removeUnusedSprite();
}

// No guard restores these factors: a speed change made during the frame is written to the saved copy and must last.
void GameCanvas::paintBattleUnderLobby() {
    // With a battle speed of 2 and a lobby speed of 1.5, the battle paints with 2 and 1, then the
    // lobby with 1 and 1.5. Afterwards the factors are 2 and 1.5 again.
    m_battleSpeedFactor = m_graphics->m_speedFactor;
    m_lobbySpeedFactor = std::exchange(m_graphics->m_lobbySpeedFactor, 1.0f);
    m_game.battle().paint();

    m_graphics->m_speedFactor = 1;
    m_graphics->m_lobbySpeedFactor = m_lobbySpeedFactor;
    // An offset left by the battle would shift the lobby's particles too.
    m_graphics->setParticleOffSet(0, 0);
    m_game.lobby().paint();
    m_graphics->m_speedFactor = m_battleSpeedFactor;
}

// Drawing stays off into the next frame, whose battle then runs unseen until a paint switches it on again.
void GameCanvas::hideCoveredBattle() {
    if (m_game.lobby().m_state == LobbyState::Loading || !m_game.mainLobby())
        return;
    if (m_game.isPowerSaving()) {
        // Drawing may still be off from the frame before, so it is switched on for this screen
        // alone.
        m_graphics->setDraw(true);
        m_game.drawPowerSaveScreen();
        m_graphics->setDraw(false);
    } else if (isBattleCovered()) {
        m_graphics->setDraw(false);
    }
}

bool GameCanvas::isBattleCovered() const {
    const bool panelRaised = m_graphics->m_lobbyPanel.isRaised();
    switch (m_game.mainLobby()->m_state.as<LobbyMenu>()) {
    case LobbyMenu::Recruit:
    case LobbyMenu::Return:
    case LobbyMenu::WorldMap:
    case LobbyMenu::Shop: return true;
    case LobbyMenu::Research:
    case LobbyMenu::Deploy: return panelRaised;
    // A screen that has not been created is null and by itself covers nothing.
    case LobbyMenu::ZombieLab: return m_game.zombieLab() && m_game.zombieLab()->m_state == ZombieLabView::Summon;
    case LobbyMenu::Party: return panelRaised || (m_game.party() && m_game.party()->m_state != PartyView::List);
    // The battle stays drawn under a menu that is not listed, so a new menu that hides it needs
    // its own case.
    default: return false;
    }
}

void GameCanvas::buttonActionExitOk() {
    rt::frameLoop().quit();
}
