/*
 * Bakes a motion's keys into frames. Each pair of neighbouring keys is cut into steps by
 * frameStarts(), the pose is blended for the start of each step, and the skeleton then places it.
 * Time runs in units of motionTimeUnit, and the frames follow each other without gaps.
 */
#include "tools/pack/puppet/Motion.h"

#include "tools/pack/puppet/Figure.h"

#include <cmath>
#include <numbers>

namespace pack {

namespace {

constexpr int longestStep = 90 / motionTimeUnit;
constexpr int shortestStep = 20 / motionTimeUnit;
constexpr double widestTurn = 24;
// A fast battle steps over short frames, and their sounds and effects would be lost.
constexpr int eventLength = 120 / motionTimeUnit;
constexpr int longestKeyMs = 60'000;
constexpr double fullTurn = 360;

using Ease = double (*)(double);

Ease readEase(const Yaml& node) {
    constexpr double quarter = std::numbers::pi / 2;
    constexpr Ease smooth = [](double t) { return (1 - std::cos(2 * quarter * t)) / 2; };
    return !node ? smooth
                 : node.choice<Ease>({{"smooth", smooth},
                                      {"in", [](double t) { return 1 - std::cos(quarter * t); }},
                                      {"out", [](double t) { return std::sin(quarter * t); }},
                                      {"linear", [](double t) { return t; }}});
}

double largestTurn(const Pose& from, const Pose& to) {
    double largest = 0;
    for (std::size_t bone = 0; bone < from.size(); ++bone)
        largest = std::max(largest, std::abs(to[bone].turn - from[bone].turn));
    return largest;
}

// A loop with a somersault in it must not unwind on the way back to its first key.
Pose nearestTo(const Pose& from, Pose to) {
    // std::remainder gives the shortest way round, from -180 to 180: a bone at 350 that should
    // return to 0 goes on to 360 instead of back.
    for (std::size_t bone = 0; bone < from.size(); ++bone)
        to[bone].turn = from[bone].turn + std::remainder(to[bone].turn - from[bone].turn, fullTurn);
    return to;
}

// When each frame between two keys starts.
std::vector<int> frameStarts(int length, double turn, bool startsWithEvent) {
    const int first = startsWithEvent ? std::min(eventLength, length) : 0;
    const int rest = length - first;
    // For a length of 30 and a turn of 60, time asks for 4 steps and the turn for 3, so frames
    // start at 0, 7, 15 and 22. With an event the first frame lasts 12, and the other 18 units get
    // 3 steps: 0, 12, 18 and 24. If the rest is too short for even one step, a single frame covers
    // it all.
    const int wanted = std::max((rest + longestStep - 1) / longestStep, static_cast<int>(std::ceil(turn / widestTurn)));
    const int steps = std::min(wanted, rest / shortestStep);
    std::vector<int> starts{0};
    for (int step = startsWithEvent ? 0 : 1; step < steps; ++step)
        starts.push_back(first + rest * step / steps);
    return starts;
}

} // namespace

std::vector<Moment> bake(const Figure& figure, const Yaml& motion, double pace) {
    Yaml::Items keys = motion["keys"].oneOrMany();
    if (keys.empty())
        fail(motion.where(), "a motion needs keys");
    const bool loops = motion["loop"].flagOr(false);
    // The repeated first key closes the circle. Its "ms" and "ease" describe the way back to it;
    // without a loop, those of the first key are not read.
    if (loops)
        keys.push_back(keys.front());
    const Skeleton& skeleton = figure.skeleton();
    const auto poseOf = [&](const Yaml& key) { return figure.readPose(key, motion["additive"].flagOr(false)); };
    const auto moodOf = [&](const Yaml& key) { return key["mood"].textOr(motion["mood"].textOr("")); };

    std::vector<Moment> moments;
    int time = 0;
    Pose from = poseOf(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Yaml& key = keys[i - 1];
        const Pose to = loops && i + 1 == keys.size() ? nearestTo(from, poseOf(keys[i])) : poseOf(keys[i]);
        const Ease ease = readEase(keys[i]["ease"]);
        const int length =
            std::max<int>(1, std::lround(keys[i]["ms"].integerIn(1, longestKeyMs) / pace / motionTimeUnit));
        const bool isEvent =
            key["hit"] || key["sound"] || key["effect"] || key["shake"] || key["area"] || key["values"];
        // Placed poses are compared because a bone also turns with those it hangs on.
        const double turn = largestTurn(skeleton.place(from), skeleton.place(to));
        for (const int start : motion["exact"].flagOr(false) ? std::vector{0} : frameStarts(length, turn, isEvent)) {
            // Blending comes before placing, so that joints stay together and limbs swing in arcs;
            // blended positions would cut straight across.
            moments.push_back({.pose = skeleton.place(blend(from, to, ease(static_cast<double>(start) / length))),
                               .mood = moodOf(key),
                               .start = time + start,
                               .key = start == 0 ? key : Yaml()});
        }
        time += length;
        from = to;
    }
    // The last pose gets a frame of its own with length 1. In a loop it carries no key, since the
    // first frame has already set off that key's events.
    moments.push_back({skeleton.place(from), moodOf(keys.back()), time, 1, loops ? Yaml() : keys.back()});
    for (std::size_t i = 1; i < moments.size(); ++i)
        moments[i - 1].length = moments[i].start - moments[i - 1].start;
    return moments;
}

} // namespace pack
