/*
 * Turns the description of a rig's bones into a list, and a pose of them into places relative to
 * the figure's origin. The constructor adds each bone after its parent and the bone it turns with.
 * Thanks to that order, place gets by with a single pass over the list. Poses match the list by
 * index: rest gives the starting one, blend mixes two, and place turns offsets from the rest into
 * final transforms.
 */
#include "tools/pack/puppet/Skeleton.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace pack {

namespace {

Point operator*(Point a, Point b) {
    return {a.x * b.x, a.y * b.y};
}

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

Point between(Point from, Point to, double share) {
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

} // namespace

Point readPoint(const Yaml& node, Point fallback) {
    const Yaml::Items numbers = node.oneOrMany();
    // One number serves for both coordinates, since front and back are then the same item: 2 gives
    // (2, 2).
    if (numbers.size() > 2)
        fail(node.where(), "expected [x, y]");
    return numbers.empty() ? fallback : Point{numbers.front().number(), numbers.back().number()};
}

Point Transform::apply(Point local) const {
    const double radians = turn * std::numbers::pi / 180;
    // Scales, then turns, then moves; another order would skew or shift the result. With y running
    // downwards, a turn of 90 takes (1, 0) to (0, 1), which is clockwise.
    const auto [x, y] = local * scale;
    return at + Point{x * std::cos(radians) - y * std::sin(radians), x * std::sin(radians) + y * std::cos(radians)};
}

Pose blend(const Pose& from, const Pose& to, double share) {
    Pose pose(from.size());
    // Turns are mixed as plain numbers, not along the shorter way round: halfway from 350 to 10 is
    // 180.
    std::ranges::transform(from, to, pose.begin(), [share](const Transform& a, const Transform& b) {
        return Transform{std::lerp(a.turn, b.turn, share), between(a.at, b.at, share), between(a.scale, b.scale, share),
                         std::lerp(a.alpha, b.alpha, share)};
    });
    return pose;
}

Skeleton::Skeleton(const Yaml& bones) {
    for (const auto& [name, node] : bones.entries()) {
        if (node)
            add(bones, name, node.where(), 0);
    }
}

std::size_t Skeleton::add(const Yaml& bones, const std::string& name, const Location& where, std::size_t depth) {
    if (const auto known = std::ranges::find(m_bones, name, &Bone::name); known != m_bones.end())
        return known - m_bones.begin();
    const Yaml node = bones[name];
    if (!node)
        fail(where, "unknown bone '{}'", name);
    // A bone enters the list only after its links, so a loop never meets a known bone and must be
    // caught by depth. Two bones that hang on each other fail in the fourth nested call, at depth
    // 3.
    if (depth > bones.entries().size())
        fail(where, "the bone '{}' hangs on itself", name);
    node.allowKeys({"parent", "turnsWith", "at", "shape", "fitted", "layer", "slots", "shaded", "hidden"});
    const auto link = [&](const Yaml& other) {
        return other ? std::optional(add(bones, other.text(), other.where(), depth + 1)) : std::nullopt;
    };

    Bone bone{.name = name, .where = node.where(), .parent = link(node["parent"])};
    bone.turnsWith = node["turnsWith"] ? link(node["turnsWith"]) : bone.parent;
    bone.at = readPoint(node["at"]);
    bone.shape = readPoint(node["shape"], bone.shape);
    bone.fitted = node["fitted"].flagOr(false);
    // The parent's shape already includes what it took from its own parent, so fitted bones in a
    // chain multiply up.
    if (bone.fitted && bone.parent)
        bone.shape = bone.shape * m_bones[*bone.parent].shape;
    bone.layer = node["layer"].integerOr(0);
    for (const Yaml& slot : node["slots"].oneOrMany())
        bone.slots.push_back(slot.text());
    bone.shaded = node["shaded"].flagOr(false);
    bone.hidden = node["hidden"].flagOr(false);
    m_bones.push_back(std::move(bone));
    return m_bones.size() - 1;
}

std::size_t Skeleton::indexOf(const std::string& name, const Location& where) const {
    const auto bone = std::ranges::find(m_bones, name, &Bone::name);
    if (bone == m_bones.end())
        fail(where, "unknown bone or key '{}'", name);
    return bone - m_bones.begin();
}

std::vector<std::size_t> Skeleton::drawingOrder() const {
    std::vector<std::size_t> order(m_bones.size());
    std::iota(order.begin(), order.end(), 0);
    // Must be stable: bones of one layer keep the list's order, with parents behind their
    // children. Layers 0, -1, 0 give the order 1, 0, 2.
    std::ranges::stable_sort(order, {}, [this](std::size_t bone) { return m_bones[bone].layer; });
    return order;
}

Pose Skeleton::rest() const {
    Pose pose;
    for (const Bone& bone : m_bones)
        pose.push_back({.alpha = bone.hidden ? 0.0 : 1.0});
    return pose;
}

Pose Skeleton::place(const Pose& pose) const {
    Pose placed;
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const Bone& bone = m_bones[i];
        const Transform parent = bone.parent ? placed[*bone.parent] : Transform{};
        // The shape is applied to the joint here and left out of the scale below. A parent's shape
        // of [2, 1] moves a joint at [3, 4] to (6, 4).
        const Point joint = bone.parent ? bone.at * m_bones[*bone.parent].shape : bone.at;
        // The position follows the parent's whole transform, but the turn comes from turnsWith
        // alone. Alpha multiplies, so a hidden bone hides its children too.
        placed.push_back({pose[i].turn + (bone.turnsWith ? placed[*bone.turnsWith].turn : 0),
                          parent.apply(joint + pose[i].at), parent.scale * pose[i].scale,
                          parent.alpha * pose[i].alpha});
    }
    return placed;
}

} // namespace pack
