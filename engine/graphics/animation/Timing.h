#pragma once

#include "engine/graphics/VXAnimationInfo.h"

class VXTicker;

// How a ticker moves through a row. Every row passed here has at least one frame.
namespace ani {

// How deep in linked sub-animations a row plays.
enum class Level { Instance, Sub, SubSub };

// Brings a frame that is left over from another row into this one.
void enterFrameRow(const ANIROW& row, VXTicker& ticker, Level level);
// Spends time on a frame-by-frame row, in whole ticks. True when a loop ended.
bool advanceFrameRow(const ANIROW& row, VXTicker& ticker, float seconds, int extraDelay);
// The deepest level has no clock: it takes one tick per call.
void tickFrameRow(const ANIROW& row, VXTicker& ticker, int extraDelay);
// One tick backwards. True when the first frame has had its ticks.
bool tickBackwards(const ANIROW& row, VXTicker& ticker, int extraDelay);

struct KeyFrameStep {
    int frame = 0;
    bool loopEnded = false;
};

KeyFrameStep advanceKeyFrameRow(const ANIROW& row, VXTicker& ticker, float seconds, Level level);
// Makes `frame` the ticker's frame and restarts the linked sub-animations that begin in it.
void enterKeyFrame(const ANIROW& row, VXTicker& ticker, int frame);
// The ticker's time within the row, in milliseconds.
int localTime(const ANIROW& row, const VXTicker& ticker);

// Computes each frame's deltas and times, and the row's total time. Returns the last frame's end.
float buildTimeLine(ANIROW& row);
// The same for one frame and the one before it.
void rebuildKeyFrame(ANIROW& row, int frame);

} // namespace ani
