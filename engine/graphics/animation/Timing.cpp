/*
 * Moves a ticker through the frames of an animation row, by one of two clocks. Frame-by-frame rows
 * count whole ticks with accumulator and repeat, while key-frame rows keep milliseconds in time
 * and loopTime and look the frame up by its end time. At the end of a loop the unspent time goes
 * into overrun; VXTicker::reset turns that into carried, and the next advance that plays spends
 * it. Key-frame rows need buildTimeLine first, because advancing reads the end times and the total
 * time that it computes.
 */
#include "engine/graphics/animation/Timing.h"

#include "engine/graphics/VXTicker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ani {
namespace {

constexpr float millisecondsPerSecond = 1000;
// About twelve days. Times stay below it, so that adding two of them cannot overflow.
constexpr int longestTime = 1 << 30;

// Cut and not rounded, on every call: the pace of the battle is tuned to 16 ms a frame.
int wholeMilliseconds(float milliseconds) {
    // Zero, negative and NaN input all give 0, so time never runs backwards. The cap comes before
    // the cast, because casting a float that does not fit an int is undefined. 16.7 gives 16.
    return milliseconds > 0 ? static_cast<int>(std::min(milliseconds, longestTime / 2.0f)) : 0;
}

// What the row before a reset played past its end, spent by the first advance that plays. A paused row keeps it.
float takeCarried(VXTicker& ticker, float seconds) {
    // Cleared even when no time passes, so overrun speaks only of the latest advance.
    ticker.overrun = 0;
    return seconds > 0 ? std::exchange(ticker.carried, 0.0f) : 0;
}

// True when the ticker's frame has had all its ticks.
bool spendTick(const ANIROW& row, VXTicker& ticker, int extraDelay) {
    // Held in 64 bits so that adding the extra delay cannot overflow.
    std::int64_t length = row.frames[ticker.frame].value(FrameValue::Length);
    // A length below 1 counts as 1 before the delay is added: length 0 with a delay of 2 gives 3.
    if (extraDelay != 0)
        length = std::max<std::int64_t>(length, 1) + extraDelay;
    // With length 3, three calls return false and the fourth returns true and clears repeat. A
    // length of 0 returns true at once.
    if (length > ticker.repeat) {
        ++ticker.repeat;
        return false;
    }
    ticker.repeat = 0;
    return true;
}

// True when the row's last frame has had all its ticks.
bool tickForwards(const ANIROW& row, VXTicker& ticker, int extraDelay) {
    if (!spendTick(row, ticker, extraDelay))
        return false;
    // The frame stays on the last one here; the caller decides whether to start again or to stop.
    if (ticker.frame == row.frameCount() - 1)
        return true;
    ++ticker.frame;
    ticker.newFrame = true;
    return false;
}

// Finds the first frame that ends strictly after the time. With ends at 100 and 250, time 100
// gives frame 1 and time 250 gives noAniIndex.
int keyFrameAt(const ANIROW& row, int time) {
    const auto found = std::ranges::find_if(
        row.frames, [time](const ANIFRAME& frame) { return frame.end > static_cast<float>(time); });
    return found == row.frames.end() ? noAniIndex : static_cast<int>(found - row.frames.begin());
}

// True when the same place in the previous frame's list already showed the same item, so that its
// sub-animation plays on instead of restarting.
bool continuesFrom(const ANIFRAME& previous, std::size_t index, const VXAniObjInfo& object) {
    return index < previous.objects.size() && previous.objects[index].visible &&
           previous.objects[index].item == object.item;
}

// Counts a finished loop. True when it was the last one allowed.
bool finishKeyFrameLoop(const ANIROW& row, VXTicker& ticker, Level level) {
    if (level == Level::Instance) {
        // Takes back what enterKeyFrame set in the same advance, so the end of a loop is not
        // reported as a new frame.
        ticker.newFrame = false;
        // Read before the loop is subtracted: a loopTime of 1030 in a row of 1000 ms leaves 0.03
        // s.
        ticker.overrun = static_cast<float>(ticker.loopTime - row.totalTime) / millisecondsPerSecond;
        if (ticker.loopCount + 1 == ticker.loopLimit)
            return true;
        ++ticker.loopCount;
        ticker.loopTime -= row.totalTime;
        return false;
    }
    // Deeper levels leave overrun alone and treat a limit below 1 as endless.
    ++ticker.loopCount;
    ticker.loopTime -= row.totalTime;
    return ticker.loopLimit > 0 && ticker.loopCount >= ticker.loopLimit;
}

AniPose difference(const AniPose& from, const AniPose& to) {
    return {.position = to.position - from.position,
            .tint = {to.tint.red - from.tint.red, to.tint.green - from.tint.green, to.tint.blue - from.tint.blue},
            .rotation = to.rotation - from.rotation,
            .scale = to.scale - from.scale,
            .alpha = to.alpha - from.alpha};
}

void buildKeyFrame(ANIROW& row, int index, std::int64_t unitsBefore) {
    ANIFRAME& frame = row.frames[index];
    // The last frame is paired with itself, so its deltas are zero and its objects hold still.
    const ANIFRAME& next = row.frames[std::min(index + 1, row.frameCount() - 1)];
    for (std::size_t i = 0; i < std::min(frame.objects.size(), next.objects.size()); ++i)
        frame.objects[i].delta = difference(frame.objects[i].stored, next.objects[i].stored);

    // With a time unit of 50, a length of 3 and 4 units before it, the frame starts at 200, lasts
    // 150 and ends at 350.
    const auto unit = static_cast<float>(row.timeUnit);
    frame.length = unit * static_cast<float>(frame.value(FrameValue::Length));
    frame.start = unit * static_cast<float>(unitsBefore);
    frame.end = frame.start + frame.length;
}

} // namespace

// A frame that exists in this row is kept together with its repeat count. Otherwise an endless
// ticker or the deepest level starts over, and a limited ticker goes to the last frame.
void enterFrameRow(const ANIROW& row, VXTicker& ticker, Level level) {
    if (ticker.frame >= 0 && ticker.frame < row.frameCount())
        return;
    if (level == Level::SubSub || ticker.loopLimit == VXTicker::endless) {
        ticker.frame = 0;
        ticker.repeat = 0;
    } else {
        ticker.frame = row.frameCount() - 1;
    }
}

bool advanceFrameRow(const ANIROW& row, VXTicker& ticker, float seconds, int extraDelay) {
    const int timeUnit = row.timeUnit > 0 ? row.timeUnit : ANIROW::defaultTimeUnit;
    const float tick = static_cast<float>(timeUnit) / millisecondsPerSecond;
    ticker.accumulator += seconds + takeCarried(ticker, seconds);
    // Several ticks can be spent in one call: with a tick of 0.05 s, 0.12 s spends two and leaves
    // about 0.02 s for the next call.
    while (ticker.accumulator > tick) {
        ticker.accumulator -= tick;
        if (!tickForwards(row, ticker, extraDelay))
            continue;
        if (ticker.loopLimit == VXTicker::endless) {
            ticker.frame = 0;
            // The rest stays in accumulator too. A reset clears that and carries overrun; without
            // a reset the next advance clears overrun, so the time is not counted twice.
            ticker.overrun = ticker.accumulator;
            return true;
        }
        // Loops before the last restart inside this loop and are not reported. On the last one the
        // ticker stays on the final frame.
        if (++ticker.loopCount == ticker.loopLimit) {
            ticker.loopCount = 0;
            ticker.overrun = ticker.accumulator;
            return true;
        }
        ticker.frame = 0;
    }
    return false;
}

void tickFrameRow(const ANIROW& row, VXTicker& ticker, int extraDelay) {
    if (!tickForwards(row, ticker, extraDelay))
        return;
    ++ticker.loopCount;
    // Once the limit is reached the frame stays on the last one.
    if (ticker.loopLimit < 1 || ticker.loopCount < ticker.loopLimit)
        ticker.frame = 0;
}

bool tickBackwards(const ANIROW& row, VXTicker& ticker, int extraDelay) {
    if (!spendTick(row, ticker, extraDelay))
        return false;
    // The first frame also gets its full ticks before the reversal ends.
    if (ticker.frame > 0) {
        --ticker.frame;
        return false;
    }
    ticker.reversing = false;
    return true;
}

KeyFrameStep advanceKeyFrameRow(const ANIROW& row, VXTicker& ticker, float seconds, Level level) {
    // Noted before time is added, since afterwards a row that ends now would look the same as one
    // that had already ended.
    const bool wasHeld = ticker.loopTime >= row.totalTime;
    // The carry is whole milliseconds already; only this frame's own time is cut.
    const int carried = static_cast<int>(std::lround(takeCarried(ticker, seconds) * millisecondsPerSecond));
    const int step = wholeMilliseconds(seconds * millisecondsPerSecond) + carried;
    ticker.time += step;
    ticker.loopTime = std::min(ticker.loopTime + step, longestTime);
    // Folding the time into the row leaves the local time unchanged and keeps the sum within an
    // int.
    if (ticker.time > longestTime)
        ticker.time = localTime(row, ticker);

    const int frame = keyFrameAt(row, localTime(row, ticker));
    // Only the Instance level stores the frame in the ticker; deeper levels use just the returned
    // one. If all lengths are 0 no frame is found, and the ticker keeps its own.
    if (level == Level::Instance && frame != noAniIndex)
        enterKeyFrame(row, ticker, frame);
    if (ticker.loopTime < row.totalTime)
        return {.frame = std::max(frame, 0), .loopEnded = false};
    const bool restarts = !finishKeyFrameLoop(row, ticker, level);
    // A row that already stood on its last frame has nothing to hand on.
    if (wasHeld)
        ticker.overrun = 0;
    if (restarts)
        return {.frame = std::max(frame, 0), .loopEnded = true};

    const int last = row.frameCount() - 1;
    // Holding both times at the total makes the next call see the row as held. The local time is
    // then 0, so the last frame is named directly and not looked up.
    ticker.time = ticker.loopTime = row.totalTime;
    if (level == Level::Instance)
        ticker.frame = last;
    return {.frame = last, .loopEnded = true};
}

void enterKeyFrame(const ANIROW& row, VXTicker& ticker, int frame) {
    ticker.newFrame = frame != ticker.frame;
    ticker.frame = frame;
    // Frame 0 has no frame before it to compare with, so nothing is rewound on entering it.
    if (!ticker.newFrame || frame == 0)
        return;
    const auto& objects = row.frames[frame].objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].kind == AniObjKind::Linked && !continuesFrom(row.frames[frame - 1], i, objects[i]))
            ticker.rewindSubState(objects[i].subStateSlot);
    }
}

int localTime(const ANIROW& row, const VXTicker& ticker) {
    // The floor of 1 prevents a division by zero. Time 1250 in a row of 1000 gives 250.
    return ticker.time % std::max(row.totalTime, 1);
}

float buildTimeLine(ANIROW& row) {
    std::int64_t units = 0;
    for (int frame = 0; frame < row.frameCount(); ++frame) {
        buildKeyFrame(row, frame, units);
        // Added after the frame is built, because a frame starts where the ones before it end.
        units += row.frames[frame].value(FrameValue::Length);
    }
    const float end = row.frames.empty() ? 0 : row.frames.back().end;
    // At least 1, so a row without length can still be divided by. The returned end is the uncut
    // value.
    row.totalTime = std::max(wholeMilliseconds(end), 1);
    return end;
}

void rebuildKeyFrame(ANIROW& row, int frame) {
    const int last = std::clamp(frame, 0, row.frameCount() - 1);
    std::int64_t units = 0;
    for (int index = 0; index <= last; ++index) {
        // Frame 3 rebuilds frames 2 and 3, since the deltas of 2 lead to 3. Later frames and the
        // total time are not updated, so a changed length needs buildTimeLine.
        if (index + 1 >= frame)
            buildKeyFrame(row, index, units);
        units += row.frames[index].value(FrameValue::Length);
    }
}

} // namespace ani
