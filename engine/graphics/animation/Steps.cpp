/*
 * Lets callers take an animation step by step: pose a frame or an object, then draw a row, a frame
 * or a single object at a chosen level. The linked-object draws read the current poses in the
 * shared frame, so a preCal method has to run before them. Each draw makes its own Painter, and
 * the nesting limits start afresh with it.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/animation/Painter.h"
#include "engine/graphics/animation/Require.h"

using ani::Level;
using ani::Painter;

namespace {

// A Placement without its animation, which cannot be bound until the look-up has found it. Fields
// left out mean no ticker, the top level and stored poses.
struct Step {
    rt::Vec2 point;
    VXTicker* ticker = nullptr;
    Level level = Level::Instance;
    bool posed = false;
};

void drawObject(VXGraphics& g, VXAnimationInfo* ani, int row, int frame, int object, const Step& step) {
    if (VXAniObjInfo* found = ani::requireObject(ani, row, frame, object))
        Painter(g).drawObject({*ani, step.point, step.ticker, step.level, step.posed}, *found);
}

void drawFrame(VXGraphics& g, VXAnimationInfo* ani, int row, int frame, const Step& step) {
    if (ANIFRAME* found = ani::requireFrame(ani, row, frame))
        Painter(g).drawInFileOrder({*ani, step.point, step.ticker, step.level}, *found);
}

} // namespace

void VXGraphics::preCalLinkedOneObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, float time,
                                    bool absolute) {
    VXAniObjInfo* found = ani::requireObject(ani, row, frame, object);
    if (!found)
        return;
    // A top-level object posed without `absolute` stays relative to the animation, and the later
    // draw adds the point. A child takes the point in either case.
    const rt::Vec2 origin = absolute || found->parent != noAniIndex ? rt::Vec2{x, y} : rt::Vec2{};
    // Descendants are posed too. A child's parent must have been posed for the same time before,
    // since its current pose is read.
    ani::poseObject(*ani->findFrame(row, frame), *found, Painter(*this).poseContext(time), origin);
}

void VXGraphics::preCalLinkedAllObj(VXAnimationInfo* ani, float x, float y, int row, int frame, SUBANITICKER* state,
                                    bool absolute) {
    ANIFRAME* found = ani::requireFrame(ani, row, frame);
    if (!found || !m_drawEnabled)
        return;
    // Without a state the frame is posed at its start, where the blend is zero and the stored
    // poses come out.
    const float time = state ? static_cast<float>(ani::localTime(ani->rows[row], *state)) : found->start;
    ani::poseFrame(*found, Painter(*this).poseContext(time), absolute ? rt::Vec2{x, y} : rt::Vec2{});
}

void VXGraphics::preSubCalLinkedAllObj(VXAnimationInfo* ani, float x, float y, int row, int frame,
                                       SUBSUBANITICKER* state, bool absolute) {
    preCalLinkedAllObj(ani, x, y, row, frame, state, absolute);
}

void VXGraphics::drawOneLinkedObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                  VXTicker* ticker) {
    // The point is added to the current positions, so poses made with `absolute` already hold
    // theirs and need zeros here.
    drawObject(*this, ani, row, frame, object, {.point = {x, y}, .ticker = ticker, .posed = true});
}

void VXGraphics::drawSubAni(VXAnimationInfo* ani, float x, float y, float offsetX, float offsetY, int row,
                            SUBANITICKER* state) {
    // Advances the state, which must not be null.
    Painter(*this).playSubRow(ani, {x, y}, {offsetX, offsetY}, row, *state, Level::Sub);
}

void VXGraphics::drawAniOneFrameSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame,
                                       SUBANITICKER* state) {
    // Does not advance the state; without one, linked and particle objects are not drawn.
    drawFrame(*this, ani, row, frame, {.point = {x, y}, .ticker = state, .level = Level::Sub});
}

void VXGraphics::drawAniOneObjSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                     SUBANITICKER* state) {
    drawObject(*this, ani, row, frame, object, {.point = {x, y}, .ticker = state, .level = Level::Sub});
}

void VXGraphics::drawSubOneLinkedObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                     SUBANITICKER* state) {
    drawObject(*this, ani, row, frame, object, {.point = {x, y}, .ticker = state, .level = Level::Sub, .posed = true});
}

void VXGraphics::drawSubSubAni(VXAnimationInfo* ani, float x, float y, float offsetX, float offsetY, int row,
                               SUBSUBANITICKER* state) {
    Painter(*this).playSubRow(ani, {x, y}, {offsetX, offsetY}, row, *state, Level::SubSub);
}

void VXGraphics::drawAniOneFrameSubSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame,
                                          SUBSUBANITICKER* state) {
    drawFrame(*this, ani, row, frame, {.point = {x, y}, .ticker = state, .level = Level::SubSub});
}

void VXGraphics::drawAniOneObjSubSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                        SUBSUBANITICKER* state) {
    // From stored poses, hidden images, texts and shapes are drawn as well; the posed variant
    // below leaves them out.
    drawObject(*this, ani, row, frame, object, {.point = {x, y}, .ticker = state, .level = Level::SubSub});
}

void VXGraphics::drawSubSubOneLinkedObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                        SUBSUBANITICKER* state) {
    drawObject(*this, ani, row, frame, object,
               {.point = {x, y}, .ticker = state, .level = Level::SubSub, .posed = true});
}
