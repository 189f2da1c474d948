/*
 * Turns lists of pieces into the numbered objects of a frame. `still` and `keyed` first claim the
 * numbers that pieces ask for, then give free ones to the rest and build the objects with
 * `objectOf`. What must become one object is flattened to an image or goes through `nest`, which
 * lays out the parts with `still` again and keeps the result in `m_spareFrames`. Those frames
 * reach the animation only in `finish`, so it must follow the last layout.
 */
#include "tools/pack/screens/Layout.h"

#include <algorithm>

namespace pack {
namespace {

constexpr int slotCount = 255;
constexpr int framesPerSpareRow = 100;

// Such a piece keeps its number, but in `still` it sets no bound for the pieces that wait.
bool isMarker(const Piece& piece) {
    return !piece.object.visible ||
           (piece.object.kind == ObjectKind::Image && piece.looks.empty() && piece.parts.empty());
}

// The game mostly draws these by themselves, after the frame.
bool isBlankText(const Piece& piece) {
    return piece.object.kind == ObjectKind::Text && piece.object.text.empty() && piece.object.string == Object::none;
}

// What a nested frame can't pass on to its objects.
bool isTransformed(const Object& object) {
    return object.rotation != 0 || object.scaleX != object.scaleY || object.mirrorX || object.mirrorY ||
           object.tiltX != 0 || object.tiltY != 0 || object.tint != Object().tint;
}

// The nearest of that name before the child, so that each use of a template finds its own.
std::size_t parentOf(const std::vector<Piece>& pieces, std::size_t child) {
    // Steps backwards and wraps round at the front: of 4 pieces, child 1 tries 0, 3 and 2, and
    // never itself.
    for (std::size_t back = 1; back < pieces.size(); ++back) {
        const std::size_t other = (child + pieces.size() - back) % pieces.size();
        if (pieces[other].name == pieces[child].parent)
            return other;
    }
    fail(pieces[child].where, "unknown parent '{}'", pieces[child].parent);
}

void hideChildrenOfHidden(std::vector<Object>& objects) {
    // A parent may have a higher number than its child, so one pass can miss grandchildren. Each
    // pass carries the hiding at least one level further, and no chain is longer than the list.
    for (std::size_t pass = 0; pass < objects.size(); ++pass)
        for (Object& object : objects)
            if (object.parent != Object::none && !objects[object.parent].visible)
                object.visible = false;
}

} // namespace

class Layout::Slots {
public:
    explicit Slots(const std::vector<Piece>& pieces) {
        // Claims come before any placing, so that `free` never offers a number that a later piece
        // asks for.
        for (const Piece& piece : pieces) {
            if (!piece.number)
                continue;
            const auto [claim, isNew] = m_claims.emplace(*piece.number, piece.where);
            if (!isNew)
                fail(piece.where, "object {} is already defined at {}", *piece.number, claim->second.text());
        }
    }

    std::vector<int> free(int from, int to) const {
        std::vector<int> numbers;
        for (int number = from; number < to; ++number)
            if (!m_claims.contains(number))
                numbers.push_back(number);
        return numbers;
    }

    void put(int number, Object object) {
        m_claims.try_emplace(number);
        // Numbers that are skipped become hidden objects.
        objects.resize(std::max<std::size_t>(objects.size(), number + 1), {.visible = false});
        objects[number] = std::move(object);
    }

    std::vector<Object> objects;

private:
    std::map<int, Location> m_claims;
};

// Pieces without a number wait until the next numbered one shows how far their numbers may go. For
// the list A, 5, B, 8, A gets 0 out of 0 to 4, and B gets 6 out of 6 and 7.
std::vector<Object> Layout::still(const std::vector<Piece>& pieces) {
    Slots slots(pieces);
    std::vector<Piece> waiting;
    int lowest = 0;
    for (const Piece& piece : pieces) {
        if (!piece.parent.empty())
            fail(piece.where, "only objects of key-frame rows have parents");
        if (!piece.number) {
            std::ranges::move(piece.sliced(), std::back_inserter(waiting));
            continue;
        }
        slots.put(*piece.number, objectOf(piece, false));
        if (isMarker(piece))
            continue;
        fill(slots, slots.free(lowest, *piece.number), waiting);
        // An empty text forces no order: pieces may go on waiting, and later ones may still take
        // numbers below it.
        if (isBlankText(piece))
            continue;
        if (!waiting.empty())
            fail(waiting.front().where,
                 "no number is free to draw this under object {}; list it later, or make it part of a numbered group",
                 *piece.number);
        lowest = std::max(lowest, *piece.number + 1);
    }
    fill(slots, slots.free(lowest, slotCount), waiting);
    if (!waiting.empty())
        fail(waiting.front().where, "the frame has no number left for this");
    return slots.objects;
}

// Empties `pieces` into the free slots, if there are any. The last slot takes all that is left over.
void Layout::fill(Slots& slots, const std::vector<int>& free, std::vector<Piece>& pieces) {
    if (free.empty())
        return;
    if (pieces.size() > free.size()) {
        // With 5 pieces and 3 slots, pieces 2, 3 and 4 become the parts of one piece in the last
        // slot. They are copied before that piece replaces number 2.
        const auto surplus = pieces.begin() + std::ssize(free) - 1;
        *surplus = Piece{.where = surplus->where, .object = {}, .parts = {surplus, pieces.end()}};
        pieces.resize(free.size());
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        slots.put(free[i], objectOf(pieces[i], false));
    pieces.clear();
}

std::vector<Object> Layout::keyed(const std::vector<Piece>& pieces) {
    Slots slots(pieces);
    const std::vector<int> free = slots.free(0, slotCount);
    auto nextFree = free.begin();
    std::vector<int> numbers;
    // All numbers are settled before the first object is built, since a parent may come later in
    // the list than its child.
    for (const Piece& piece : pieces) {
        if (!piece.number && nextFree == free.end())
            fail(piece.where, "the frame has no number left for this");
        numbers.push_back(piece.number ? *piece.number : *nextFree++);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Object object = objectOf(pieces[i], true);
        object.layer = static_cast<int>(i);
        if (!pieces[i].parent.empty())
            object.parent = numbers[parentOf(pieces, i)];
        slots.put(numbers[i], std::move(object));
    }
    hideChildrenOfHidden(slots.objects);
    return slots.objects;
}

Object Layout::objectOf(const Piece& piece, bool moves) {
    // The game draws every row of a map, so a map can't keep parts in rows of their own.
    const bool isMap = m_animation.map.height > 0;
    Object object = piece.object;
    if (!piece.parts.empty()) {
        // A map or a transformed object can take its parts only as one image. Otherwise a moving
        // object merely prefers that, and is nested if its parts can't be flattened.
        if ((moves || isMap || isTransformed(object)) && canFlatten(piece.parts))
            object.image = m_animation.addImage(flatten(piece.parts), piece.where);
        else if (isMap || isTransformed(object))
            fail(piece.where, "here only plain images can be joined into one object");
        else
            object = nest(piece, object);
    } else if (!moves && !isMap && piece.slicing && piece.sliced().size() > 1) {
        // The slices go into a part with a plain object, while the piece's own object stays
        // outside as the frame that holds them. `still` then cuts up the part, as it has no
        // number.
        object = nest({.where = piece.where, .object = {}, .parts = {{piece.where, {}, piece.looks, piece.slicing}}},
                      object);
    } else if (!piece.looks.empty()) {
        object.image = m_animation.addImage(piece.looks, piece.where);
    }
    return object;
}

Object Layout::nest(const Piece& piece, Object object) {
    for (const Piece& part : piece.parts)
        if (part.object.kind == ObjectKind::Linked || part.object.kind == ObjectKind::Particles)
            fail(part.where, "this needs an object number of its own, and can't be joined with others");
    // This can nest further and add spare frames, so the search comes after it. Equal frames are
    // stored once. Spare frame 250 is frame 50 of the third spare row.
    std::vector<Object> objects = still(piece.parts);
    const int spare = static_cast<int>(std::ranges::find(m_spareFrames, objects) - m_spareFrames.begin());
    if (spare == std::ssize(m_spareFrames))
        m_spareFrames.push_back(std::move(objects));
    object.kind = ObjectKind::NestedFrame;
    object.source = Animation::self;
    object.row = m_firstSpareRow + spare / framesPerSpareRow;
    object.frame = spare % framesPerSpareRow;
    return object;
}

void Layout::finish() {
    // Appends in the order in which `nest` counted, so that the rows and frames written into the
    // objects fit.
    for (int spare = 0; spare < std::ssize(m_spareFrames); ++spare)
        m_animation.row(m_firstSpareRow + spare / framesPerSpareRow).frames.emplace_back().objects =
            std::move(m_spareFrames[spare]);
    m_spareFrames.clear();
}

} // namespace pack
