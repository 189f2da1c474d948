/*
 * Moves a popup toward its target one step per call and returns where to draw it. The setters
 * overwrite the whole record, and each call of the matching proc then advances it. movingPopupProc
 * counts calls and can hand over to the BOUNCE swing at the target, while movingPopupProc2 goes by
 * m_deltaTime and eases progress from 0 to 1.
 */
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

namespace {

using Phase = MOVINGPOPUP::Phase;

void finish(MOVINGPOPUP& popup) {
    popup.moving = false;
    popup.finished = true;
}

void startBouncing(MOVINGPOPUP& popup) {
    BOUNCE& bounce = popup.bounce;
    // setMovingPopup already multiplied both by speed, so the swing grows with its square: speed 2
    // and factor 3 give 6 there and 12 here.
    bounce.amplitude *= popup.speed;
    bounce.step *= popup.speed;
    bounce.offset = popup.decreasing ? -bounce.amplitude : bounce.amplitude;
    bounce.direction = BOUNCE::Direction::Rising;
    bounce.active = true;
    popup.phase = Phase::Bouncing;
    if (bounce.amplitude == bounce.step)
        finish(popup);
}

void accelerate(MOVINGPOPUP& popup) {
    // The counter rises after use, so speed 2 gives moves of 0, 2, 4 and 6. From 0 to target 6, a
    // stopping popup ends on the third call; a bouncing one has to pass the target, so its fourth
    // reaches 12 and is set back to 6.
    const float distance = popup.frameCounter++ * popup.speed;
    popup.position += popup.decreasing ? -distance : distance;
    const float overshoot = popup.decreasing ? popup.target - popup.position : popup.position - popup.target;
    if (popup.phase == Phase::MovingToStop && overshoot >= 0) {
        popup.position = popup.target;
        finish(popup);
    } else if (overshoot > 0) {
        popup.position = popup.target;
        startBouncing(popup);
    }
}

} // namespace

void VXGraphics::setBounce(BOUNCE* bounce, float amplitude, float step) const {
    *bounce = {.amplitude = amplitude, .step = step, .offset = amplitude, .active = true};
}

bool VXGraphics::bounceProc(BOUNCE* bounce) const {
    if (!bounce->active) {
        bounce->offset = 0;
        return true;
    }
    // The amplitude loses one step at each turn. The call that finds it below 0 leaves the offset
    // as it is; a further call zeroes it.
    if (bounce->amplitude < 0) {
        bounce->active = false;
        return true;
    }
    const bool rising = bounce->direction == BOUNCE::Direction::Rising;
    bounce->offset += rising ? bounce->step : -bounce->step;
    if ((rising ? bounce->offset : -bounce->offset) > bounce->amplitude) {
        bounce->amplitude -= bounce->step;
        bounce->direction = rising ? BOUNCE::Direction::Falling : BOUNCE::Direction::Rising;
    }
    return false;
}

void VXGraphics::setMovingPopup(MOVINGPOPUP* popup, float start, float target, float speed, float amplitudeFactor,
                                float stepFactor, MOVINGPOPUP::Mode mode) const {
    *popup = {.phase = mode == MOVINGPOPUP::Mode::Bounce ? Phase::MovingToBounce : Phase::MovingToStop,
              .position = start,
              .target = target,
              .start = start,
              .speed = speed,
              .bounce = {.amplitude = speed * amplitudeFactor, .step = speed * stepFactor, .active = true},
              .moving = true,
              .decreasing = target <= start,
              .mode = mode};
}

float VXGraphics::movingPopupProc(MOVINGPOPUP* popup) const {
    if (!popup->moving)
        return popup->target;
    if (popup->phase != Phase::Bouncing)
        accelerate(*popup);
    else if (bounceProc(&popup->bounce))
        finish(*popup);
    return popup->position + popup->bounce.offset;
}

void VXGraphics::setMovingPopup2(MOVINGPOPUP* popup, float from, float to, float speed) const {
    *popup = {.target = to, .start = from, .speed = speed, .moving = true};
}

float VXGraphics::movingPopupProc2(MOVINGPOPUP* popup) const {
    constexpr float stalledFrameTime = 0.5f;
    constexpr float slowestRate = 0.5f;
    if (m_deltaTime < stalledFrameTime) {
        // A new popup's rate of 0 is lifted to 0.5 at once. With speed 2 and frames of 0.1 s, rate
        // goes 0.5, 0.7 and progress 0.1, 0.24.
        popup->rate = std::clamp(popup->rate + m_deltaTime * popup->speed, slowestRate, 1.0f);
        popup->progress = std::clamp(popup->progress + popup->rate * m_deltaTime * popup->speed, 0.0f, 1.0f);
    }
    if (popup->progress < 1)
        return popup->start + popup->progress * (popup->target - popup->start);
    popup->moving = false;
    return popup->target;
}
