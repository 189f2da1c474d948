#pragma once

#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/animation/Posing.h"
#include "engine/graphics/animation/Timing.h"

class VXGid;
class VXGraphics;
class VXTicker;

namespace ani {

// Where, and on whose clock, the objects of a frame are drawn.
struct Placement {
    VXAnimationInfo& ani;
    rt::Vec2 origin;
    VXTicker* ticker = nullptr;
    Level level = Level::Instance;
    bool posed = false; // from the objects' current poses, as on key-frame rows, and not from their stored ones
};

// Turns rows, frames and objects into draws. It lives for one call from outside, and bounds the work of that call,
// since a file may nest a frame inside itself.
class Painter {
public:
    explicit Painter(VXGraphics& graphics) : g(graphics) {}

    // Advances the placement's ticker through a row that has frames. True when a loop ended.
    bool playRow(const Placement& at, ANIROW& row, bool draw);
    void playSubRow(VXAnimationInfo* ani, rt::Vec2 point, rt::Vec2 offset, int row, VXTicker& state, Level level);
    // One frame, without advancing.
    void showFrame(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, VXTicker* ticker);
    void drawInFileOrder(const Placement& at, ANIFRAME& frame);
    void drawObject(const Placement& at, VXAniObjInfo& object);

    PoseContext poseContext(float time) const;
    // Null when the object's sheet is not loaded.
    VXGid* sheetOf(const VXAnimationInfo& ani, const VXAniObjInfo& object) const;
    // Null when the object's sub-animation is not loaded.
    VXAnimationInfo* subAnimationOf(const VXAnimationInfo& ani, const VXAniObjInfo& object) const;

private:
    static constexpr int maxDepth = 8;
    static constexpr int maxNestedDraws = 4096;

    float elapsed(const VXTicker& ticker, Level level) const;
    bool playFrameRow(const Placement& at, ANIROW& row, bool draw);
    bool playKeyFrameRow(const Placement& at, ANIROW& row, bool draw);
    void drawKeyFrame(const Placement& at, ANIROW& row, int frame, bool draw);

    // Null when it is not loaded, or this call has nested enough.
    VXAnimationInfo* enterSubAnimation(const Placement& at, const VXAniObjInfo& object);
    void drawNestedFrame(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param);
    void drawLinked(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param);
    void drawText(const Placement& at, VXAniObjInfo& object, const ANIPARAM& param);
    void drawParticles(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param);
    void drawStroke(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param);
    void drawFilledRect(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param);
    rt::Vec2 offsetOf(const Placement& at, const VXAniObjInfo& object) const;
    void inherit(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param);

    VXGraphics& g;
    int m_depth = 0;
    int m_nestedDraws = 0;
};

} // namespace ani
