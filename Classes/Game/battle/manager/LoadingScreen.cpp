/*
 * Draws the loading screen for a given step: a black cover with one of two sets of art on top. The
 * step number drives everything, the gauge or the rising figure as well as the final fade, so
 * nothing but the tickers is carried from frame to frame. Up to step 100 the cover is opaque, and
 * by the last step it has gone. The art must already be loaded.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/manager/LoadStep.h"
#include "Game/data/UserDataManager.h"
#include "content/art/loading1/screen.h"
#include "content/art/loading2/screen.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr auto lastStep = static_cast<float>(LoadStep::Done);
// Here the gauge is full and the cover begins to lift.
constexpr float fullStep = 100;
constexpr float gaugeAboveBottom = 100;
// In screen heights, from the lower edge.
constexpr float riseDistance = 1.5f;

enum Ticker { SceneTicker, RiserTicker, CaptionTicker };

} // namespace

void GameManager::drawLoadingScreen(int step) {
    const auto progress = static_cast<float>(step);
    // Step 50 gives 3.5, which is cut to 1; step 110 gives 0.5 and step 120 gives 0.
    const float cover = std::min(1 - (progress - fullStep) / (lastStep - fullStep), 1.0f);
    m_graphics->setColor(rgb::black);
    // Stays in force while the art is drawn, so the art fades together with the cover.
    m_graphics->setAlphaF(cover);
    m_graphics->fillRect(0, 0, m_graphics->m_width, m_graphics->m_height);
    if (m_firstLoad)
        drawFirstLoadingArt(progress / fullStep);
    else
        drawLoadingArt(progress / lastStep);
    m_graphics->setAlphaF(1);
}

void GameManager::drawFirstLoadingArt(float filled) {
    namespace gauge = art::loading2::gauge;
    const rt::Vec2 at{m_graphics->m_centerX, m_graphics->m_height - gaugeAboveBottom * m_graphics->m_scale};
    m_graphics->drawAniOneFrame(m_loadingAni, at, gauge::row, gauge::empty);
    if (const HITRECT* bar = m_graphics->getHitRect(m_loadingAni, gauge::row, gauge::full)) {
        // The full bar is clipped to its loaded share: at step 50 its left half shows over the
        // empty one. After step 100 the clip is wider than the bar, which changes nothing. Without
        // a hit rectangle the gauge simply looks empty.
        const ScopedClip clip(m_graphics, at.x + bar->x, at.y + bar->y, bar->width * filled, bar->height);
        m_graphics->drawAniOneFrame(m_loadingAni, at, gauge::row, gauge::full);
    }
    if (m_userData->m_remote.timePackageOn)
        m_graphics->drawAniOneFrame(m_loadingAni, at, gauge::row, gauge::offerMark);
}

void GameManager::drawLoadingArt(float progress) {
    namespace screen = art::loading1;
    m_graphics->drawAniOneFrameCenter(m_loadingAni, screen::backdrop::row, 0);
    m_graphics->drawAniCenter(m_loadingAni, screen::scene::row, &m_ticker[SceneTicker]);
    {
        // Keeps the riser solid while the rest fades with the cover.
        const ScopedAlpha opaque(m_graphics, 1);
        // Runs from the lower edge at progress 0 to the top edge at two thirds, and ends half a
        // screen above it.
        const float y = m_graphics->m_height * (1 - riseDistance * progress);
        m_graphics->drawAni(m_loadingAni, m_graphics->m_centerX, y, screen::riser::row, &m_ticker[RiserTicker]);
    }
    m_graphics->drawAniCenter(m_loadingAni, screen::caption::row, &m_ticker[CaptionTicker]);
}
