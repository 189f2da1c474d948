/*
 * Translates touches and keys into calls on the game's canvases. A touch is filtered by id,
 * converted to a top-left origin, noted in the graphics object for buttons and scrolling, and then
 * forwarded according to the game state. Lifted and cancelled touches share endTouch(), which
 * settles whether the release may still hit a button. Keys take their own path: the arrows walk
 * the intro hero, and the back keys end in goBack().
 */
#include "engine/shell/GameCanvas.h"

#include "engine/graphics/VXGraphics.h"
#include "engine/graphics/VXUICanvas.h"
#include "engine/shell/PartStates.h"
#include "runtime/Services.h"
#include "runtime/device/Clock.h"

#include <cmath>

namespace {

// In pixels along either axis: the first two within one event, the last from where the touch went down.
constexpr float scrollDistance = 5;
constexpr float flingDistance = 10;
constexpr float tapDistance = 20;

// Each axis is tested alone, and the limit itself does not exceed. For a distance of 20, a motion
// of (15, 15) stays within although it is about 21 long, while (21, 0) exceeds.
bool exceeds(rt::Vec2 motion, float distance) {
    return std::abs(motion.x) > distance || std::abs(motion.y) > distance;
}

// The id is used as an index into arrays of maxTouches, so 0 to 4 pass. A touch with id 5 is
// ignored from press to release.
bool isTracked(const rt::Touch& touch) {
    return touch.id >= 0 && touch.id < GameCanvas::maxTouches;
}

double nowMs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(rt::clock().now()).count());
}

void record(VXGraphics& g, TouchKind kind, rt::Vec2 point) {
    // The casts drop the fraction, so 12.9 is recorded as 12. The point that is forwarded to the
    // canvases keeps it.
    g.setTouchInfo(kind, static_cast<int>(point.x), static_cast<int>(point.y));
}

} // namespace

void GameCanvas::onTouchesBegan(std::span<const rt::Touch> touches) {
    for (const rt::Touch& touch : touches)
        touchPressEvent(touch);
}

void GameCanvas::onTouchesMoved(std::span<const rt::Touch> touches) {
    for (const rt::Touch& touch : touches)
        touchMoveEvent(touch);
}

void GameCanvas::onTouchesEnded(std::span<const rt::Touch> touches) {
    for (const rt::Touch& touch : touches)
        touchReleaseEvent(touch);
}

// Without a release, a held repeat button would go on spending.
void GameCanvas::onTouchesCancelled(std::span<const rt::Touch> touches) {
    for (const rt::Touch& touch : touches)
        endTouch(touch, false);
}

void GameCanvas::touchPressEvent(const rt::Touch& touch) {
    if (!isTracked(touch))
        return;
    // The slot keeps this point until the next press with the same id, because later moves scroll
    // relative to it.
    const rt::Vec2 point = m_pressPoint[touch.id] = fromTopLeft(touch.location);
    m_pressTimeMs = nowMs();
    m_graphics->resetScrollVelocity();
    record(*m_graphics, TouchKind::Press, point);
    m_graphics->m_hitPoint = point;
    forward(&VXUICanvas::touchPressEvent, point, touch.id);
}

void GameCanvas::touchMoveEvent(const rt::Touch& touch) {
    if (!isTracked(touch))
        return;
    const rt::Vec2 point = m_touchPoint[touch.id] = fromTopLeft(touch.location);
    m_touchPhase[touch.id] = TouchPhase::Moved;

    // Taken from the raw locations. The flip in fromTopLeft() would only change the sign of y,
    // which exceeds() ignores.
    const rt::Vec2 motion = touch.location - touch.previous;
    // Both tests look at this one event: a step of 3 pixels does neither, one of 7 scrolls, and
    // one of 12 scrolls and flings. The velocity is reset before onFling(), so the reset cannot
    // wipe out what the fling sets.
    if (exceeds(motion, scrollDistance)) {
        m_graphics->onScroll(m_pressPoint[touch.id], point);
        m_graphics->resetScrollVelocity();
    }
    // The time runs from the latest press of any finger: a press at 1,000 ms and a move at 1,080
    // ms give 80.
    if (exceeds(motion, flingDistance))
        m_graphics->onFling(static_cast<float>(nowMs() - m_pressTimeMs));

    record(*m_graphics, TouchKind::Move, point);
    m_graphics->m_hitPoint = point;
    forward(&VXUICanvas::touchMoveEvent, point, touch.id);
}

void GameCanvas::touchReleaseEvent(const rt::Touch& touch) {
    // Only the start and the end count, so a finger that wanders off and comes back to within 20
    // pixels still taps.
    endTouch(touch, !exceeds(touch.location - touch.start, tapDistance));
}

void GameCanvas::endTouch(const rt::Touch& touch, bool mayTap) {
    if (!isTracked(touch))
        return;
    const rt::Vec2 point = m_touchPoint[touch.id] = fromTopLeft(touch.location);
    m_touchPhase[touch.id] = TouchPhase::Released;
    // A tap keeps the point of its press or last move: that is the button that looked pressed.
    if (!mayTap)
        m_graphics->m_hitPoint = missedHitPoint;
    record(*m_graphics, TouchKind::Release, point);
    m_graphics->resetScroll();
    // The canvases get the release even when no tap is allowed, so they can end what the press
    // began.
    forward(&VXUICanvas::touchReleaseEvent, point, touch.id);
}

void GameCanvas::forward(TouchHandler handler, rt::Vec2 point, int id) {
    // Read once, so a state change made by the battle's handler does not alter who receives this
    // touch.
    const GameState state = m_gameState;
    if (state == GameState::InGame)
        (m_game.battle().*handler)(point.x, point.y, id);
    if (state == GameState::InGame || state == GameState::Title)
        (m_game.lobby().*handler)(point.x, point.y, id);
}

rt::Vec2 GameCanvas::fromTopLeft(rt::Vec2 location) const {
    // With a height of 800, a y of 700 becomes 100; x stays as it is.
    return {location.x, m_graphics->m_height - location.y};
}

void GameCanvas::onKeyPressed(rt::Key key) {
    if (m_gameState != GameState::InGame || m_game.battle().m_state != BattleState::Playing)
        return;
    if (key == rt::Key::Left)
        m_game.walkIntroHero(GameParts::Facing::Left);
    else if (key == rt::Key::Right)
        m_game.walkIntroHero(GameParts::Facing::Right);
}

void GameCanvas::onKeyReleased(rt::Key key) {
    const bool isBackKey = key == rt::Key::Back || key == rt::Key::Backspace;
    // While the account is busy or a tutorial runs, the key is swallowed and not kept for later.
    if (isBackKey && !m_game.isAccountBusy() && !m_game.isTutorialRunning())
        goBack();
}

void GameCanvas::goBack() {
    // Taken out first, because the action may reset the buttons and itself with them.
    if (const Action action = m_graphics->takeBackButtonAction()) {
        action();
        // An action that was registered while this one ran is taken out and dropped, so it does
        // not answer the next back key.
        m_graphics->takeBackButtonAction();
        // One key does one thing: after an action the exit question is not asked as well.
        return;
    }
    const StateId lobby = m_game.lobby().m_state;
    // The answer may come in a later frame. `this` is still valid then, because createScene()
    // keeps the canvas in a static.
    if ((lobby == LobbyState::Title || lobby == LobbyState::Main) && !m_graphics->m_tutorialFocus)
        m_game.askToExit([this] { buttonActionExitOk(); });
}
