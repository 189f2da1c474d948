/*
 * Plays the game with random gestures, drawn from a generator that is seeded by the session, so
 * that the same seed and the same starting frame give the same draws. Each round picks a gesture
 * by weight, sends it to the session, lets a few frames pass and then turns down the question
 * whether to quit. Since all gestures share one generator, adding, removing or reordering a single
 * draw changes everything that follows in a run.
 */
#include "tools/drive/Monkey.h"

#include "Game/battle/DialogueManager.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/PopupManager.h"
#include "content/strings/common.h"
#include "engine/graphics/VXGraphics.h"
#include "tools/drive/Hands.h"
#include "tools/drive/Session.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {

constexpr float longestHold = 2;
constexpr float longestDrag = 0.4f;
constexpr float longestIdle = 4;
// Away for up to ten to this many seconds: from a second to three days.
constexpr float mostPowersOfTenAway = 5.4f;

bool isAskedToQuit() {
    const PopupManager& popup = *PopupManager::Instance();
    return popup.m_visible && popup.m_message == uiText(str::common::exitQuestion);
}

rt::Vec2 onScreen(rt::Vec2 point) {
    return {std::clamp<float>(point.x, 0, rt::designWidth - 1), std::clamp<float>(point.y, 0, rt::designHeight - 1)};
}

} // namespace

// The frame is added to the seed so that a second monkey, made later in the same session, does not
// repeat the first one's draws.
Monkey::Monkey(Session& session)
    : m_session(session), m_random(session.seed() + static_cast<unsigned>(session.frame())) {}

void Monkey::play(std::int64_t gestures) {
    constexpr std::size_t mostFramesBetween = 8;
    for (std::int64_t made = 0; made < gestures; ++made) {
        makeGesture();
        for (std::size_t frames = below(mostFramesBetween); frames > 0; --frames)
            m_session.step();
        // Runs until the question is gone, so the next gesture cannot land on its confirming
        // button.
        while (isAskedToQuit()) {
            m_session.step();
            Hands(m_session).decline();
        }
    }
}

void Monkey::makeGesture() {
    struct Gesture {
        std::size_t perMille;
        void (Monkey::*make)();
    };
    constexpr std::size_t mille = 1000;
    constexpr Gesture gestures[] = {
        {660, &Monkey::tapButton},   {30, &Monkey::holdButton}, {70, &Monkey::tapAnywhere},
        {70, &Monkey::dragAnywhere}, {70, &Monkey::dragZombie}, {20, &Monkey::turnWheel},
        {60, &Monkey::pressBack},    {17, &Monkey::idle},       {3, &Monkey::leaveForAWhile},
    };
    // The weights add up to 1000, so some gesture is always chosen. A draw of 700 passes
    // `tapButton` (40 left) and `holdButton` (10 left) and stops at `tapAnywhere`. Keep the sum
    // when changing a weight.
    std::size_t draw = below(mille);
    for (const Gesture& gesture : gestures) {
        if (draw < gesture.perMille)
            return (this->*gesture.make)();
        draw -= gesture.perMille;
    }
}

float Monkey::between(float least, float most) {
    constexpr std::size_t steps = 10'000;
    // `most` itself is never reached: from 0 to 2 the largest result is 1.9998.
    return least + (most - least) * static_cast<float>(below(steps)) / steps;
}

rt::Vec2 Monkey::anyPoint() {
    return {between(0, rt::designWidth), between(0, rt::designHeight)};
}

// Half of the time a tutorial's pointer is followed, or few runs would get past it.
rt::Vec2 Monkey::anyButton() {
    const VXGraphics* g = VXGraphics::Instance();
    const auto buttons = g->m_buttons.registered();
    std::optional<rt::Rect> area;
    // The coin is tossed only while a tutorial has the focus. If that yields no area, a random
    // registered button is taken, and without buttons any point.
    if (g->m_tutorialFocus && below(2) == 0)
        area = dialogueManager().focusTarget();
    if (!area && !buttons.empty())
        area = buttons[below(buttons.size())].rect();
    if (!area)
        return anyPoint();
    return onScreen({between(area->x, area->x + area->width), between(area->y, area->y + area->height)});
}

void Monkey::tapButton() {
    m_session.tap(anyButton());
}

void Monkey::holdButton() {
    const rt::Vec2 point = anyButton();
    m_session.hold(point, between(0, longestHold));
}

void Monkey::tapAnywhere() {
    m_session.tap(anyPoint());
}

void Monkey::dragAnywhere() {
    // Named variables fix the order of the draws. As arguments of one call they could be evaluated
    // in either order, and runs would differ between compilers.
    const rt::Vec2 from = anyPoint();
    const rt::Vec2 to = anyPoint();
    m_session.drag(from, to, between(0, longestDrag));
}

void Monkey::dragZombie() {
    constexpr rt::Vec2 toChest{0, -40};
    const auto& floor = userData().m_zombieLab->m_floor;
    if (floor.empty())
        return dragAnywhere();
    const rt::Vec2 from = floor[below(floor.size())]->m_pos + toChest;
    // Both ends are drawn independently, so a zombie may be dropped on itself.
    m_session.drag(onScreen(from), onScreen(floor[below(floor.size())]->m_pos));
}

void Monkey::turnWheel() {
    constexpr float mostNotches = 4;
    const rt::Vec2 point = anyPoint();
    m_session.wheel(point, between(-mostNotches, mostNotches));
}

void Monkey::pressBack() {
    m_session.back();
}

void Monkey::idle() {
    m_session.wait(between(0, longestIdle));
}

void Monkey::leaveForAWhile() {
    constexpr double ten = 10;
    // The exponent is drawn evenly, not the time, so short absences are as likely as long ones:
    // half of them last less than about 500 seconds.
    m_session.away(std::pow(ten, between(0, mostPowersOfTenAway)));
}

} // namespace drive
