/*
 * Does the geometry of objects that are not yet in a frame. placeWithin() moves a piece out of a
 * group's space, sliced() cuts a large plain box into parts that can be stretched, and flatten()
 * merges several pieces into one SVG picture. They share signedScale(), which turns percentages
 * and mirror flags into factors, with a negative one for a mirrored axis. Call flatten() only for
 * pieces that canFlatten() accepts, since it draws just the first look of each and ignores tints
 * and parents.
 */
#include "tools/pack/screens/Piece.h"

#include "tools/pack/core/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pack {
namespace {

// Percent of this is any whole number of pixels.
constexpr int stretchedLength = 20;
constexpr int smallestSlicedArea = 160 * 160;

constexpr double whole = fullPercent;

int percentOf(int value, int percent) {
    return rounded(value * (percent / whole));
}

Pair signedScale(const Object& object) {
    return {object.scaleX / (object.mirrorX ? -whole : whole), object.scaleY / (object.mirrorY ? -whole : whole)};
}

struct Strip {
    int start = 0;
    int length = 0;
    int stretch = fullPercent;
};

std::vector<Strip> stripsOf(int size, int corner) {
    // An odd size is rounded up, so that the strips lie evenly around the pivot. Size 301 with
    // corner 10 starts at -151 and is 302 long, with a middle of 282.
    const int start = -(size + 1) / 2, length = size + size % 2, middle = length - 2 * corner;
    // A short middle would gain little from stretching, so the whole length stays one strip.
    if (middle <= 2 * stretchedLength)
        return {{start, length}};
    // For a middle of 282 the 20 pixels in between get a stretch of 1410 percent. The integer
    // division loses nothing, because 100 is a multiple of 20.
    return {{start, corner},
            {start + corner, stretchedLength, middle * fullPercent / stretchedLength},
            {start + corner + middle, corner}};
}

// Drawings that are put together must not find each other's gradients and clip paths.
std::string withOwnIds(std::string svg, std::size_t layer) {
    // In layer 2 the id "g" becomes "l2-g". Definitions and both kinds of reference must change
    // together, or the references would lead nowhere.
    for (const std::string_view opener : {" id=\"", "url(#", "href=\"#"})
        svg = replaceAll(std::move(svg), opener, fmt::format("{}l{}-", opener, layer));
    return svg;
}

} // namespace

void Piece::placeWithin(const Object& group) {
    object.visible = object.visible && group.visible;
    // A piece with a parent takes over only the visibility of the group; its position, scale and
    // colours stay as they are.
    if (!parent.empty())
        return;
    const Pair scale = signedScale(group);
    // The offset is scaled and mirrored first, then turned, then moved. In a group at 100,0 turned
    // by 90 degrees, a piece at 10,0 ends at 100,10.
    const double turn = group.rotation * std::numbers::pi / 180, x = object.x * scale.x, y = object.y * scale.y;
    object.x = rounded(group.x + x * std::cos(turn) - y * std::sin(turn));
    object.y = rounded(group.y + x * std::sin(turn) + y * std::cos(turn));
    // Mirroring one axis reverses the direction of a turn, while mirroring both does not. In a
    // group turned by 30 and mirrored once, a piece turned by 10 ends at 20.
    object.rotation = group.rotation + (group.mirrorX != group.mirrorY ? -object.rotation : object.rotation);
    object.scaleX = percentOf(object.scaleX, group.scaleX);
    object.scaleY = percentOf(object.scaleY, group.scaleY);
    object.fontSize = percentOf(object.fontSize, group.scaleX);
    object.alpha = percentOf(object.alpha, group.alpha);
    for (std::size_t i = 0; i < object.tint.size(); ++i)
        object.tint[i] = percentOf(object.tint[i], group.tint[i]);
    object.mirrorX ^= group.mirrorX;
    object.mirrorY ^= group.mirrorY;
    object.tiltX += group.tiltX;
    object.tiltY += group.tiltY;
}

std::vector<Piece> Piece::sliced() const {
    const Pair scale = signedScale(object);
    // The slices get offsets and scales of their own along the axes, which fits only an object
    // that is neither turned, scaled, mirrored nor tilted.
    const bool isUpright = object.rotation == 0 && scale.x == 1 && scale.y == 1 && !object.tiltX && !object.tiltY;
    if (!slicing || !isUpright || looks.size() != 1 || slicing->width * slicing->height < smallestSlicedArea)
        return {*this};

    std::vector<Piece> slices;
    for (const Strip& down : stripsOf(slicing->height, slicing->corner)) {
        for (const Strip& across : stripsOf(slicing->width, slicing->corner)) {
            // A slice takes over the place, object and looks, but not the number, name or parent.
            Piece& slice = slices.emplace_back(Piece{where, object, looks});
            slice.object.x += across.start;
            slice.object.y += down.start;
            slice.object.scaleX = across.stretch;
            slice.object.scaleY = down.stretch;
            Picture& picture = slice.looks.front();
            // The drawing is shifted so that the strip begins at 0,0, where the window then cuts
            // it out.
            picture.svg =
                fmt::format(R"svg(<g transform="translate({} {})">{}</g>)svg", -across.start, -down.start, picture.svg);
            picture.window = Box{0, 0, across.length, down.length};
        }
    }
    return slices;
}

bool canFlatten(const std::vector<Piece>& pieces) {
    // An empty list passes as well.
    return std::ranges::all_of(pieces, [](const Piece& piece) {
        const bool isPlainImage = piece.looks.size() == 1 && !piece.looks[0].additive && !piece.looks[0].window;
        return isPlainImage && piece.object.tint == Object().tint && piece.parent.empty();
    });
}

Picture flatten(const std::vector<Piece>& pieces) {
    Picture picture;
    // Later pieces are painted over earlier ones, so the order of the list matters.
    for (std::size_t layer = 0; layer < pieces.size(); ++layer) {
        const Object& object = pieces[layer].object;
        const Pair scale = signedScale(object);
        if (object.visible)
            picture.svg +=
                fmt::format(R"svg(<g transform="translate({} {}) rotate({}) scale({} {})" opacity="{}">{}</g>)svg",
                            object.x, object.y, object.rotation, scale.x, scale.y, object.alpha / whole,
                            withOwnIds(pieces[layer].looks.front().svg, layer));
    }
    return picture;
}

Area placedWithin(Area area, const Object& group) {
    const Pair scale = signedScale(group);
    const Box& box = area.box;
    // A negative factor swaps the two edges, so the smaller one is the new start: from 10 to 40
    // becomes from -40 to -10 when mirrored, and the width stays 30.
    area.box = {group.x + rounded(std::min(box.x * scale.x, (box.x + box.width) * scale.x)),
                group.y + rounded(std::min(box.y * scale.y, (box.y + box.height) * scale.y)),
                rounded(std::abs(box.width * scale.x)), rounded(std::abs(box.height * scale.y))};
    return area;
}

} // namespace pack
