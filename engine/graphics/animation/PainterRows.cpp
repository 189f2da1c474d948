/*
 * Plays rows and shows single frames. A frame-by-frame row draws its current frame and then
 * advances; a key-frame row advances, poses the objects of the frame for the new time and then
 * draws them in draw order. Linked sub-animations re-enter through playSubRow and nested frames
 * through showFrame. Playing needs a ticker, which is dereferenced unchecked, while showFrame also
 * works without one.
 */
#include "engine/graphics/animation/Painter.h"

#include "engine/graphics/ScopedState.h"
#include "engine/graphics/animation/Require.h"

#include <cmath>

namespace ani {

bool Painter::playRow(const Placement& at, ANIROW& row, bool draw) {
    return row.keyFrames ? playKeyFrameRow(at, row, draw) : playFrameRow(at, row, draw);
}

void Painter::playSubRow(VXAnimationInfo* ani, rt::Vec2 point, rt::Vec2 offset, int row, VXTicker& state, Level level) {
    ANIROW* found = requireRow(ani, row);
    if (!found)
        return;
    if (level == Level::SubSub && !found->keyFrames && g.m_aniState.flip)
        offset.x = -offset.x;
    playRow({*ani, point + offset, &state, level}, *found, true);
}

void Painter::showFrame(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, VXTicker* ticker) {
    ANIFRAME* found = requireFrame(ani, row, frame);
    if (!found)
        return;
    const Placement at{*ani, point, ticker};
    ANIROW& owner = ani->rows[row];
    if (!owner.keyFrames || !ticker) {
        drawInFileOrder(at, *found);
        return;
    }
    // A key frame without length gives way to the one before it.
    const float end = std::trunc(found->end);
    // Stops at the first frame that ends no earlier than the asked one: with ends of 100, 200 and
    // 200, asking for frame 2 shows frame 1.
    int shown = 0;
    while (shown < frame && owner.frames[shown].end < end)
        ++shown;
    enterKeyFrame(owner, *ticker, shown);
    drawKeyFrame(at, owner, shown, true);
}

void Painter::drawInFileOrder(const Placement& at, ANIFRAME& frame) {
    for (VXAniObjInfo& object : frame.objects)
        drawObject(at, object);
}

PoseContext Painter::poseContext(float time) const {
    const AniState& state = g.m_aniState;
    return {.time = time, .size = state.size, .rotation = state.rotation, .flip = state.flip};
}

float Painter::elapsed(const VXTicker& ticker, Level level) const {
    const float seconds = g.m_deltaTime * ticker.speed;
    // The global speed factors apply to the top level alone; clocks of sub-animations follow just
    // their own speed.
    return level == Level::Instance ? seconds * g.m_speedFactor * g.m_lobbySpeedFactor : seconds;
}

// Draws, then advances.
bool Painter::playFrameRow(const Placement& at, ANIROW& row, bool draw) {
    VXTicker& ticker = *at.ticker;
    enterFrameRow(row, ticker, at.level);
    // A single frame is never left, so it counts as new on each call.
    if (row.frameCount() == 1)
        ticker.newFrame = true;
    if (draw && (g.m_drawEnabled || at.level != Level::Instance)) {
        // A nested key frame is shown with this same ticker, and must not take it off its own row.
        const ScopedValue frame(ticker.frame);
        const ScopedValue newFrame(ticker.newFrame);
        drawInFileOrder(at, row.frames[ticker.frame]);
    }

    // The frame has been drawn by now, so a paused row keeps its picture; rows at Level::Sub go
    // on.
    if (g.m_aniState.paused && at.level != Level::Sub)
        return false;
    if (at.level != Level::SubSub)
        return advanceFrameRow(row, ticker, elapsed(ticker, at.level), g.m_aniState.delay);
    tickFrameRow(row, ticker, g.m_aniState.delay);
    return false;
}

// Advances, then draws.
bool Painter::playKeyFrameRow(const Placement& at, ANIROW& row, bool draw) {
    const bool paused = g.m_aniState.paused && at.level != Level::SubSub;
    // A pause passes zero time and does not skip the call, which still has to name the frame to
    // draw.
    const KeyFrameStep step = advanceKeyFrameRow(row, *at.ticker, paused ? 0 : elapsed(*at.ticker, at.level), at.level);
    const bool culled = at.level == Level::Instance && (at.origin.x > g.m_cullLimit || at.origin.y < -g.m_cullLimit);
    // The ticker has advanced already, so a culled animation keeps time and still reports the end
    // of a loop.
    if (!culled)
        drawKeyFrame(at, row, step.frame, draw);
    return step.loopEnded;
}

void Painter::drawKeyFrame(const Placement& at, ANIROW& row, int frame, bool draw) {
    if (!g.m_drawEnabled)
        return;
    ANIFRAME& shown = row.frames[frame];
    const PoseContext context = poseContext(static_cast<float>(localTime(row, *at.ticker)));
    // Poses are made even with `draw` off, so a caller can then draw the objects one by one from
    // them.
    poseFrame(shown, context, {});
    if (!draw)
        return;
    const Placement posed{at.ani, at.origin, at.ticker, at.level, true};
    for (const std::uint8_t index : shown.drawOrder) {
        VXAniObjInfo& object = shown.objects[index];
        drawObject(posed, object);
        // The poses live in the shared frame, and a link to this same animation may have posed it on its own clock.
        if (object.kind == AniObjKind::Linked && subAnimationOf(at.ani, object) == &at.ani)
            poseFrame(shown, context, {});
    }
}

} // namespace ani
