/*
 * Leads from the title into a battle, either the intro battle or, when the intro drawn here is
 * skipped, the tutorial. Both ways set up the user data, then call leaveForBattle to release the
 * title's art and switch the lobby, and only then turn to the game manager.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "content/art/title/title.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameShell.h"

void LobbyTitle::doButtonIntro() {
    lobbyRoot().m_introFromTitle = true;
    userData().init();
    leaveForBattle(LobbyState::Blank);
    gameManager().startBattle(BattleMode::Intro);
}

void LobbyTitle::drawIntro() {
    constexpr float introSeconds = 42;
    VXGraphics* g = m_graphics;
    const auto skip = [this] { doButtonSkipIntro(); };
    m_introTimer += g->m_frameTime;
    // For the first 42 seconds only the corner button skips; after that the prompt appears and a
    // tap anywhere does.
    if (m_introTimer < introSeconds) {
        namespace corner = art::title::skip;
        g->drawButton(m_titleAni, corner::row, corner::skipButton, corner::skipButton, {g->m_width, 0}, skip);
    } else {
        g->drawAni(m_titleAni, g->m_centerX, g->m_height, art::title::logo::row, &m_promptTicker);
        g->drawEmptyButton({0, 0, g->m_width, g->m_height}, skip);
    }
}

void LobbyTitle::doButtonSkipIntro() {
    userData().init();
    leaveForBattle(LobbyState::Loading);
    GameShell::Instance()->setGameState(GameState::InGame);
    gameManager().setBattleTutorial();
}

// The lobby is painted over every battle, so the title must make way.
void LobbyTitle::leaveForBattle(LobbyState next) {
    removeTextBox();
    release();
    lobbyRoot().setState(next, true);
}
