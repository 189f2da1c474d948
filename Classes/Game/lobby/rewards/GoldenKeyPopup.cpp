/*
 * Shows the first reward in the middle of the screen, then sends a golden key to a target in the
 * lobby's footer. Each frame draw runs one step, from Shown through Leaving, Flying and Landing to
 * Done. Outside the zombie lab it closes after Shown instead. The rewards are dropped only when
 * the closing motion has ended.
 */
#include "Game/lobby/rewards/GoldenKeyPopup.h"

#include "Game/data/Animations.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/common_ui/icons.h"
#include "content/art/common_ui/rewards.h"
#include "content/art/menu_unit/rewards.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr float shownSeconds = 2;
constexpr float rewardSize = 1.2f;
constexpr float nameFontSize = 0.45f;
constexpr float clearSpeed = 5;
constexpr float flightRate = 3.5f;
constexpr float landingDistance = 10;

} // namespace

void GoldenKeyPopup::open(std::string_view) {
    resetUiCanvas();
    showPopup(0, false);
    m_step = Step::Shown;
    m_timer = 0;
}

void GoldenKeyPopup::draw() {
    // The steps dereference m_lobbyMain without a check of their own, so nothing is drawn without
    // it.
    if (!isPending() || !lobbyRoot().m_lobbyMain)
        return;
    {
        const ScopedAniSize size(m_graphics, m_popupScale);
        const ScopedAlpha alpha(m_graphics, m_popupScale);
        advanceTimer();
        switch (m_step.as<Step>()) {
        case Step::Shown: drawShown(); break;
        // Lasts a single frame, so that the fade is started just once.
        case Step::Leaving:
            setFade(FadeMode::Clear, 0, clearSpeed);
            m_step = Step::Flying;
            break;
        case Step::Flying: drawFlight(); break;
        case Step::Landing: drawLanding(); break;
        case Step::Done: break;
        }
    }
    if (getPopupScale())
        reset();
}

void GoldenKeyPopup::drawShown() {
    const rt::Vec2 centre{m_graphics->m_centerX, m_graphics->m_centerY};
    const ScopedAniSize size(m_graphics, m_popupScale * rewardSize);
    drawAni(findOrLoadAnimation(art::menuUnit::name), centre, art::menuUnit::halo::row, &m_ticker[0]);
    if (!m_rewards.empty())
        drawReward(m_rewards.front(), centre, m_glow, m_popupScale * rewardSize, m_popupScale * nameFontSize);
    if (m_timer <= shownSeconds)
        return;

    LobbyMain& main = *lobbyRoot().m_lobbyMain;
    if (main.m_state != LobbyMenu::ZombieLab) {
        close(false);
        return;
    }
    // The footer is opened before the flight, since the key heads for a target on it.
    main.openFooterIfClosed();
    m_key = centre;
    m_step = Step::Leaving;
}

void GoldenKeyPopup::drawFlight() {
    const rt::Vec2 target = lobbyRoot().m_lobbyMain->goldenKeyTarget();
    // Each frame covers a share of the remaining way, so the key slows as it nears. At 0.02
    // seconds a frame the share is 0.02 * 3.5, or 7%.
    m_key = m_key + (target - m_key) * (m_graphics->m_frameTime * flightRate);
    m_graphics->drawAniOneFrame(m_graphics->m_commonUiAni, m_key, art::commonUi::items::row,
                                art::commonUi::items::goldenKey);
    // The easing need not reach the target exactly, so 10 units short on both axes is enough. The
    // test looks one way only and relies on a target to the right of and below the starting point.
    if (m_key.x > target.x - landingDistance && m_key.y > target.y - landingDistance) {
        m_step = Step::Landing;
        m_glow.burst.reset(VXTicker::once);
    }
}

void GoldenKeyPopup::drawLanding() {
    const rt::Vec2 target = lobbyRoot().m_lobbyMain->goldenKeyTarget();
    if (drawAni(m_graphics->m_commonUiAni, target, art::commonUi::rewardBurst::row, &m_glow.burst)) {
        m_step = Step::Done;
        hidePopup(0, true, false);
    }
}
