/*
 * Presents the rewards in pages of three under a banner, after a short flash. startPage restarts
 * the timer, and that one timer decides when each reward appears and when the page ends. draw runs
 * the intro or the current page each frame, and resets the popup when its closing motion is over.
 */
#include "Game/lobby/rewards/PagedRewardPopup.h"

#include "Game/data/Animations.h"
#include "content/art/menu_unit/rewards.h"
#include "content/art/tarn_fx/rewards.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr float introSeconds = 0.1f;
constexpr float secondsBetweenRewards = 0.2f;
constexpr float secondsPerReward = 0.32f;
constexpr float secondsPerPage = 1.5f;
constexpr float spacing = 240;
constexpr float rewardSize = 0.8f;
constexpr float burstSize = 1.2f;
constexpr float nameFontSize = 0.35f;
constexpr float bump = 1.02f;
constexpr float settleRate = 20;
constexpr int bumpFrame = 1;

} // namespace

void PagedRewardPopup::open(std::string_view title) {
    m_title = title;
    resetUiCanvas();
    showPopup(0, false);
    m_ticker[0].reset(VXTicker::once);
    m_step = Step::Intro;
    startPage(0);
}

// With 7 rewards, pages 0 and 1 hold 3 and page 2 holds 7 - 6 = 1. The lower bound of 0 covers an
// empty list.
int PagedRewardPopup::shownCount() const {
    return std::clamp(static_cast<int>(m_rewards.size()) - firstShown(), 0, perPage);
}

void PagedRewardPopup::startPage(int page) {
    m_page = page;
    m_timer = 0;
    m_pop = 1;
    for (Glow& glow : m_glows)
        glow.burst.reset(VXTicker::once);
}

void PagedRewardPopup::draw() {
    // Both banners have the same objects.
    namespace banner = art::menuUnit::battleRewards;
    if (!isPending())
        return;
    VXGraphics* g = m_graphics;
    const bool overBattle = m_place == Place::OverBattle;
    const int row = overBattle ? banner::row : art::menuUnit::menuRewards::row;
    const rt::Vec2 point{g->m_centerX, overBattle ? g->m_bottomPanelHalfHeight : g->m_height - g->m_centerY / 3};
    VXAnimationInfo* menu = findOrLoadAnimation(art::menuUnit::name);
    {
        const ScopedAniSize size(g, m_popupScale);
        const ScopedAlpha alpha(g, m_popupScale);
        g->setObjStr(menu, row, banner::frame, banner::title, m_title);
        g->drawAniOneFrame(menu, point, row, banner::frame);
        advanceTimer();
        if (m_step == Step::Intro)
            drawIntro(point);
        else
            drawPage(g->getObjPos(menu, row, banner::frame, banner::anchor, point).y);
    }
    if (getPopupScale())
        reset();
}

void PagedRewardPopup::drawIntro(rt::Vec2 point) {
    drawAni(findOrLoadAnimation(art::tarnFx::name), point, art::tarnFx::rewardFlash::row, &m_ticker[0]);
    if (m_timer > introSeconds) {
        m_step = Step::Rewards;
        m_ticker[0].reset();
        // The page is started anew because the intro has used up part of the timer; the first
        // reward then waits its full time.
        startPage(m_page);
    }
}

void PagedRewardPopup::drawPage(float y) {
    // Eases the size back to 1 after a bump. At 0.01 seconds a frame, a fifth of the difference
    // goes each time.
    m_pop += (1 - m_pop) * m_graphics->m_frameTime * settleRate;
    const auto count = static_cast<float>(shownCount());
    // Rewards appear one after another: the first after 0.2 seconds, the second after 0.4 and the
    // third after 0.6.
    for (int place = 0; place < shownCount() && m_timer > secondsBetweenRewards * static_cast<float>(place + 1);
         ++place) {
        // Centres the row for any count. At scale 1, three rewards stand at -240, 0 and 240, two
        // at -120 and 120.
        const float offset = spacing * m_graphics->m_scale * (static_cast<float>(place) + 0.5f - count / 2);
        const rt::Vec2 point{m_graphics->m_centerX + offset, y};
        Glow& glow = m_glows[place];
        drawReward(m_rewards[firstShown() + place], point, glow, m_pop * rewardSize, m_pop * nameFontSize);
        drawBurst(point, glow, m_pop * burstSize);
        if (glow.burst.frame == bumpFrame)
            m_pop = bump;
    }
    doButtonNextProcReward();
}

void PagedRewardPopup::doButtonNextProcReward() {
    // The wait grows with the page: three rewards take 3 * 0.32 + 1.5 = 2.46 seconds, a single one
    // 1.82.
    if (m_timer < secondsPerReward * static_cast<float>(shownCount()) + secondsPerPage)
        return;
    // Exactly 3 rewards fill page 0 and close after it, while a fourth turns to page 1.
    if (firstShown() + perPage < std::ssize(m_rewards))
        startPage(m_page + 1);
    else
        close(false);
}
