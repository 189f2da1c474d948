/*
 * Holds the steps that the result screens share: a countdown, the game-over banner, the fanfare,
 * the choice buttons and the ways out of the screen. The banner's life runs from beginGameOver,
 * which loads the art and rewinds its tickers, through the opening and closing draws, to
 * freeGameOver. Screens move on by changing m_step and m_timer, which these helpers share with
 * them.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/data/links/Neighbours.h"
#include "content/art/gameover/banner.h"
#include "content/sounds.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"
#include "engine/shell/GameShell.h"

namespace {

constexpr int openingTicker = 0;
constexpr int lastBannerTicker = 9;
constexpr int firstChoiceTicker = 10;
constexpr int lastChoiceTicker = 12;
constexpr int closingTicker = 13;

constexpr float bannerSize = 0.5f;

} // namespace

// Subtracts on each call, so it is called once a frame after m_timer has been set. Exactly zero
// does not count as run out.
bool InGameUI::countDown(float seconds) {
    return (m_timer -= seconds) < 0;
}

// Both ends are included.
void InGameUI::rewindTickers(int first, int last, int loopLimit) {
    for (int ticker = first; ticker <= last; ++ticker)
        m_ticker[ticker].reset(loopLimit);
}

void InGameUI::beginGameOver() {
    // Loaded only if no earlier call left it in place, so a repeated begin does not load the art
    // twice.
    if (!m_resultAni)
        m_resultAni = m_graphics->loadAniData(art::gameover::name, m_graphics->m_scale);
    // Tickers 10 to 12 are left out here because doButtonNext rewinds them when a choice is made.
    rewindTickers(openingTicker, lastBannerTicker, VXTicker::once);
    m_ticker[closingTicker].reset(VXTicker::once);
    gameManager().setAnimationSpeed(1);
}

// Passes on drawAni's result, by which the caller knows when to go on to the closing.
bool InGameUI::drawGameOverOpening() {
    const ScopedAniSize small(m_graphics, bannerSize);
    return drawAni(m_resultAni, m_graphics->m_centerX, m_graphics->m_bottomPanelHalfHeight, art::gameover::opening::row,
                   &m_ticker[openingTicker]);
}

bool InGameUI::drawGameOverClosing() {
    const ScopedAniSize small(m_graphics, bannerSize);
    return drawAni(m_resultAni, m_graphics->m_centerX, m_graphics->m_bottomPanelHalfHeight, art::gameover::closing::row,
                   &m_ticker[closingTicker]);
}

void InGameUI::freeGameOver() {
    // The pointer is cleared as the art is handed back, so the next beginGameOver loads it afresh.
    m_graphics->freeAniData(std::exchange(m_resultAni, nullptr));
}

void InGameUI::beginFanfare() {
    hideHeaderUI();
    hideFooterUI();
    VXSound::Instance()->playEffect(sound::overrun);
}

void InGameUI::doButtonNext(int choice) {
    m_resultChoice = choice;
    ++m_step;
    rewindTickers(firstChoiceTicker, lastChoiceTicker, VXTicker::once);
}

void InGameUI::doNetFailStageBattle() {
    constexpr int lobbyPendingValue = 4;
    gameManager().releaseGameRes();
    if (GameShell* shell = GameShell::Instance())
        shell->setGameState(GameState::Title);
    neighbour::lobby().reload(lobbyPendingValue);
}

void InGameUI::doPostGameWonDialogue() {
    constexpr int stepAfterDialogue = 4;
    dialogueManager().m_pauseBattle = false;
    // Not through setState, which would start the screen again.
    gameManager().m_state = BattleState::Won;
    // Sets the step directly, so the won screen goes on from here and not from its beginning.
    m_step = stepAfterDialogue;
}
