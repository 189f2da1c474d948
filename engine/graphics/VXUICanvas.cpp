/*
 * Runs the timed parts of a user interface screen: a black fade layer, the opening and closing of
 * a popup, frame sounds and a countdown. showPopup and hidePopup only set up the motion; drawFade
 * and either getPopupScale or getPopupAlpha then advance it by the frame time. Both popup steppers
 * change m_popupScale, so calling both in one frame would move it twice.
 */
#include "engine/graphics/VXUICanvas.h"

#include "engine/core/VXSound.h"
#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float slowestFade = 0.1f;
constexpr float invisibleAlpha = 0.0001f;
constexpr float dimAlpha = 0.8f;
constexpr float dimSpeed = 8;
constexpr float openingSpeed = 20;
constexpr float closingSpeed = 30;
constexpr float arrivalDistance = 0.005f;
constexpr float fadeInPerSecond = 3;
constexpr float fadeOutPerSecond = 2;

float overshootScale(int bounces) {
    constexpr float bouncesPerDoubling = 40;
    return 1 + static_cast<float>(bounces) / bouncesPerDoubling;
}

void playFrameSound(const VXAnimationInfo& ani, int row, int frame) {
    const ANIFRAME* entered = ani.findFrame(row, frame);
    if (const int sound = entered ? entered->value(FrameValue::Sound) : 0; sound > 0)
        VXSound::Instance()->playEffect(std::to_string(sound) + ".mp3");
}

} // namespace

VXUICanvas::VXUICanvas() : m_graphics(VXGraphics::Instance()) {}

void VXUICanvas::init() {
    m_subStep = 0;
    resetPopupMotion();
    resetTicker();
}

void VXUICanvas::resetUiCanvas() {
    m_state = 0;
    m_step = 0;
    m_timer = 0;
    m_popupId = 0;
    VXUICanvas::resetFade(FadeMode::Clear, 0);
    VXUICanvas::init();
}

void VXUICanvas::resetTicker() {
    for (VXTicker& ticker : m_ticker)
        ticker.reset(VXTicker::endless);
}

void VXUICanvas::resetFade(FadeMode mode, float alpha) {
    m_fade.mode = mode;
    m_fade.alpha = mode == FadeMode::Clear ? 0 : alpha;
    m_fade.target = m_fade.alpha;
}

void VXUICanvas::setFade(FadeMode mode, float target, float speed) {
    // Asking for the current mode again does not restart the fade, so the call can be repeated
    // every frame.
    if (mode == m_fade.mode)
        return;
    // Darken starts from 0, Clear from the previous fade's target: after a dim to 0.8, clearing
    // starts at 0.8.
    m_fade = {.running = true,
              .mode = mode,
              .speed = std::max(speed, slowestFade),
              .alpha = mode == FadeMode::Darken ? 0 : m_fade.target,
              .target = target};
}

void VXUICanvas::drawFade() {
    if (!m_fade.running)
        return;
    // Each step covers a share of the distance left. At speed 8 and 1/60 s that is about 0.13, so
    // a dim to 0.8 reaches about 0.107 in its first frame. A long frame can push the share above
    // 1, hence the cap for Darken below.
    m_fade.alpha += (m_fade.target - m_fade.alpha) * m_graphics->m_deltaTime * m_fade.speed;
    if (m_fade.mode == FadeMode::Darken)
        m_fade.alpha = std::min(m_fade.alpha, m_fade.target);
    else if (m_fade.mode == FadeMode::Clear && m_fade.alpha < invisibleAlpha)
        m_fade.running = false;

    m_graphics->setColor(rgb::black);
    m_graphics->setAlphaF(m_fade.alpha);
    m_graphics->reSetClip();
    m_graphics->fillRect(0, 0, m_graphics->m_width, m_graphics->m_height);
    m_graphics->setAlphaF(1);
}

void VXUICanvas::showPopup(StateId popupId, bool grow) {
    constexpr int bounces = 1;
    setFade(FadeMode::Darken, dimAlpha, dimSpeed);
    setPopupScale(true, overshootScale(bounces), openingSpeed);
    m_popupMotion.bounces = bounces;
    m_popupMotion.settling = false;
    m_popupId = popupId;
    m_popupScale = grow ? 0 : m_popupMotion.target;
}

void VXUICanvas::hidePopup(StateId popupId, bool fade, bool animate) {
    if (!m_popupMotion.opening)
        return;
    m_closedPopupId = popupId;
    setPopupScale(false, 0, closingSpeed);
    if (fade)
        setFade(FadeMode::Clear, 0, dimSpeed);
    // From 0, the next getPopupScale is already at the target and reports the close at once.
    m_popupScale = animate ? 1 : 0;
}

void VXUICanvas::setPopupScale(bool opening, float target, float speed) {
    m_popupMotion.animating = true;
    m_popupMotion.opening = opening;
    m_popupMotion.target = target;
    m_popupMotion.speed = speed;
    // setFade returns early when the mode is unchanged, so the layer is switched on here as well.
    m_fade.running = true;
}

bool VXUICanvas::getPopupScale() {
    PopupMotion& motion = m_popupMotion;
    if (!motion.animating)
        return false;
    m_popupScale += (motion.target - m_popupScale) * m_graphics->m_deltaTime * motion.speed;
    if (motion.opening) {
        if (std::abs(motion.target - m_popupScale) < arrivalDistance)
            advanceBounce();
        return false;
    }
    // The test is one-sided, so a step past the target also ends the close: in a frame of 0.05 s
    // the share is 1.5, which takes 1 to -0.5, and the scale is then set to 0. True is returned
    // only on this finishing call.
    if (m_popupScale - motion.target >= arrivalDistance)
        return false;
    m_popupScale = motion.target;
    motion.animating = false;
    return true;
}

// Alternates between an overshoot and 1. With one bounce the targets are 1.025 and then 1, after
// which the count reaches 0 and the motion stops.
void VXUICanvas::advanceBounce() {
    PopupMotion& motion = m_popupMotion;
    m_popupScale = motion.target;
    motion.settling = !motion.settling;
    if (motion.settling)
        motion.target = 1;
    else if (--motion.bounces > 0)
        motion.target = overshootScale(motion.bounces);
    else
        motion.animating = false;
}

// Uses m_popupScale as an opacity that changes at a steady rate: 0 to 1 takes a third of a second,
// 1 to 0 half a second. After opening it is held at 1 with the motion still on; true comes once,
// when closing has passed below 0.
bool VXUICanvas::getPopupAlpha() {
    PopupMotion& motion = m_popupMotion;
    if (!motion.animating)
        return false;
    m_popupScale += (motion.opening ? fadeInPerSecond : -fadeOutPerSecond) * m_graphics->m_deltaTime;
    if (motion.opening || m_popupScale >= 0) {
        m_popupScale = std::clamp(m_popupScale, 0.0f, 1.0f);
        return false;
    }
    m_popupScale = motion.target;
    motion.animating = false;
    return true;
}

void VXUICanvas::resetPopupMotion() {
    m_popupMotion.animating = false;
    m_popupMotion.target = 1;
    m_popupMotion.speed = 1;
    m_popupScale = 0;
}

bool VXUICanvas::drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker) {
    // Without the newFrame test, a frame that stays up for several draws would start its sound
    // each time.
    if (ani && ticker && ticker->newFrame)
        playFrameSound(*ani, row, ticker->frame);
    return m_graphics->drawAni(ani, x, y, row, ticker);
}

bool VXUICanvas::procTimer() {
    m_countdown -= m_graphics->m_deltaTime;
    // Exactly 0 does not count as over, and later calls keep returning true until m_countdown is
    // set again.
    return m_countdown < 0;
}
