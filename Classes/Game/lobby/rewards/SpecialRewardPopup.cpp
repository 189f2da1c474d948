/*
 * Shows the rewards singly in a window, each for 1.5 seconds. show starts a reward by restarting
 * its timer, size and burst; draw then paints it and asks whether to go on. After the last one the
 * popup closes, and it is reset when getPopupAlpha reports the end.
 */
#include "Game/lobby/rewards/SpecialRewardPopup.h"

#include "Game/data/Animations.h"
#include "content/art/menu_unit/rewards.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr float secondsPerReward = 1.5f;
constexpr float windowSize = 0.8f;
constexpr float rewardSize = 0.8f;
constexpr float burstSize = 1.2f;
constexpr float nameFontSize = 0.35f;
// A reward arrives at 1.3 times its size and shrinks towards 1 at the settle rate.
constexpr float arrivalPop = 1.3f;
constexpr float settleRate = 10;

} // namespace

void SpecialRewardPopup::open(std::string_view title) {
    m_title = title;
    resetUiCanvas();
    showPopup(0, true);
    show(0);
}

void SpecialRewardPopup::show(std::size_t index) {
    m_index = index;
    m_pop = arrivalPop;
    m_timer = 0;
    m_glow.burst.reset(VXTicker::once);
}

void SpecialRewardPopup::draw() {
    namespace window = art::menuUnit::specialReward;
    if (!isPending())
        return;
    VXGraphics* g = m_graphics;
    VXAnimationInfo* menu = findOrLoadAnimation(art::menuUnit::name);
    {
        const ScopedAlpha alpha(g, m_popupScale);
        const ScopedAniSize size(g, windowSize);
        g->setObjStr(menu, window::row, window::frame, window::title,
                     m_title.empty() ? "  " : std::string_view(m_title));
        g->drawAniOneFrameCenter(menu, window::row, window::frame, &m_ticker[0]);
        drawCurrent({g->m_centerX, g->getObjPos(menu, window::row, window::frame, window::anchor).y});
    }
    doButtonNextProcSpecialReward();
    if (getPopupAlpha())
        reset();
}

void SpecialRewardPopup::drawCurrent(rt::Vec2 point) {
    advanceTimer();
    // The size stands still together with the timer, so a reward does not settle unseen behind the
    // loading screen.
    if (timeRuns())
        m_pop += (1 - m_pop) * m_graphics->m_frameTime * settleRate;
    if (m_index >= m_rewards.size())
        return;
    drawReward(m_rewards[m_index], point, m_glow, m_pop * rewardSize, m_pop * nameFontSize);
    drawBurst(point, m_glow, m_pop * burstSize);
}

void SpecialRewardPopup::doButtonNextProcSpecialReward() {
    if (m_timer < secondsPerReward)
        return;
    // Adding 1 to the index, not taking 1 from the unsigned size, keeps the test right for an
    // empty list, where 0 - 1 would wrap to a huge number.
    if (m_index + 1 < m_rewards.size())
        show(m_index + 1);
    else
        close(true);
}
