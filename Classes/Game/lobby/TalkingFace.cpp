/*
 * Slides a large face in and out with a small state machine that draw() steps once per call. The
 * owner calls set() to park a face, then sets Enter or Leave; draw() turns either into Moving, and
 * Moving ends in Resting.
 */
#include "Game/lobby/TalkingFace.h"
#include "content/sounds.h"

#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"

#include <cmath>

namespace {

constexpr float restingInset = 230;
constexpr float parkedSpeed = 12;
constexpr float enterSpeed = 8.4f;
constexpr float leaveSpeed = 9.6f;
// Each step covers a part of the remaining gap, so the end is reached by snapping.
constexpr float arrivalDistance = 0.1f;

} // namespace

void TalkingFace::set(int face, Side side) {
    // The side comes first, as placeAt below depends on it.
    m_side = side;
    if (std::exchange(m_face, face) != face)
        m_picture.load(face);
    m_speed = parkedSpeed;
    m_x = m_targetX = placeAt(-VXGraphics::Instance()->m_centerX);
}

void TalkingFace::release() {
    m_picture.release();
    m_face = noFace;
}

// On a screen 800 wide, an inset of -400 gives -400 on the left and 1200 on the right.
float TalkingFace::placeAt(float inset) const {
    return m_side == Side::Left ? inset : VXGraphics::Instance()->m_width - inset;
}

void TalkingFace::moveTo(float x, float speed) {
    m_targetX = x;
    m_speed = speed;
    m_scene = Scene::Moving;
}

void TalkingFace::advance() {
    m_x += (m_targetX - m_x) * VXGraphics::Instance()->m_frameTime * m_speed;
    if (std::abs(m_targetX - m_x) <= arrivalDistance) {
        m_x = m_targetX;
        m_scene = Scene::Resting;
    }
}

void TalkingFace::draw() {
    if (m_face == noFace || m_scene == Scene::None)
        return;
    const VXGraphics* g = VXGraphics::Instance();
    if (m_scene == Scene::Enter) {
        moveTo(placeAt(restingInset * g->m_scale), enterSpeed);
        // The greeting sounds once in this object's life; neither set nor release clears the flag.
        if (!std::exchange(m_greeted, true))
            VXSound::Instance()->playEffect(sound::greeting);
    } else if (m_scene == Scene::Leave) {
        moveTo(placeAt(-g->m_centerX), leaveSpeed);
    } else if (m_scene == Scene::Moving) {
        advance();
    }
    m_picture.draw({m_x, g->m_height}, m_side == Side::Left);
}
