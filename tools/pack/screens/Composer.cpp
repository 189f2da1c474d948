/*
 * Turns entries into a Composition by recursion. The list overload appends what each entry gives;
 * the single-entry overload reads a line in a fixed order: frame key, conditions, content,
 * placement, then merging, numbering and naming. Content comes from a reader in the kind table, a
 * group's items or a template's body, and the last two go back through the list overload. An inner
 * result therefore already has its own placement when the outer entry places it again.
 */
#include "tools/pack/screens/Composer.h"

#include "tools/pack/anim/AnimationFile.h"
#include "tools/pack/core/Build.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/screens/Studio.h"

namespace pack {
namespace {

// Counts template calls that are still open, not groups. Sixteen nested calls work and the
// seventeenth is refused.
constexpr int maxTemplateDepth = 16;

void append(Composition& whole, Composition part) {
    std::ranges::move(part.pieces, std::back_inserter(whole.pieces));
    std::ranges::move(part.areas, std::back_inserter(whole.areas));
    // A place holds one value, so the later entry wins: 5 and then 7 at the same place leaves 7.
    for (const auto& [place, value] : part.values)
        whole.values[place] = value;
}

void refuseNumbers(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces)
        if (piece.number)
            throw Problem("this becomes one object, so it can't hold the numbered object at {}", piece.where.text());
}

void flattenAll(std::vector<Piece>& pieces, const Location& where) {
    refuseNumbers(pieces);
    if (!canFlatten(pieces))
        throw Problem("'flat' takes only images, without tint, window, costumes or additive");
    pieces = {Piece{where, {}, {flatten(pieces)}}};
}

// The highest number is 254. A single piece takes the number itself; several first become the
// parts of one new piece, so that the number stands for them all.
void makeOneObject(std::vector<Piece>& pieces, int number, const Location& where) {
    inRange("an object's number", number, 0, UINT8_MAX - 1);
    refuseNumbers(pieces);
    if (pieces.empty())
        throw Problem("only objects have numbers, and this draws none");
    if (pieces.size() > 1)
        pieces = {Piece{.where = where, .object = {}, .parts = pieces}};
    pieces.front().number = number;
}

// An unnamed first piece takes the name even when more follow. A sole piece that an inner entry
// named is renamed by the outer one, but among several a named first piece keeps its name. Areas
// count only when nothing is drawn.
void name(Composition& composition, const std::string& name) {
    if (!composition.pieces.empty() && composition.pieces.front().name.empty())
        composition.pieces.front().name = name;
    else if (composition.pieces.empty() && !composition.areas.empty())
        composition.areas.front().first = name;
    else if (composition.pieces.size() == 1)
        composition.pieces.front().name = name;
}

} // namespace

bool Composer::isKind(const std::string& word, const Templates& templates) {
    return readers().contains(word) || templates.find(word);
}

Composition Composer::compose(const std::vector<Entry>& entries) {
    Composition whole;
    for (const Entry& entry : entries)
        append(whole, at(entry.line.where, [&] { return compose(entry); }));
    return whole;
}

Composition Composer::compose(const Entry& entry) {
    // A copy, because reading takes words and options out of the line.
    Line line = entry.line;
    if (!m_context.keyTimes.empty())
        line.pickKey(m_context.frame, m_context.keyTimes);
    if (!applies(line))
        return {};
    const bool isFlat = line.flag("flat");
    Composition result = content(entry, line);
    const Object placement = readPlacement(line);
    const std::string parent = line.take("parent").value_or("");
    line.finish();

    // Flattening refuses numbered pieces, so it has to come before the entry's own number is set.
    if (isFlat)
        flattenAll(result.pieces, line.where);
    if (entry.label.number)
        makeOneObject(result.pieces, *entry.label.number, line.where);
    if (!entry.label.name.empty() && !entry.label.repeats)
        name(result, entry.label.name);
    for (Piece& piece : result.pieces) {
        piece.placeWithin(placement);
        checkFits(piece.object);
        // Inner entries are composed first, so the innermost parent wins.
        if (piece.parent.empty())
            piece.parent = parent;
        // What a template draws is located at the outermost line that calls it. The items of a
        // group keep their own lines.
        if (m_depth == 0 && !entry.items)
            piece.where = line.where;
    }
    for (auto& [areaName, area] : result.areas)
        checkFits(area = placedWithin(area, placement));
    return result;
}

// A line without these options applies to every frame. With key=2,5 it is due on frame 5 but not
// on frame 3, and the other two conditions must hold as well.
bool Composer::applies(Line& line) const {
    const auto key = line.take("key");
    const bool isDue = !key || std::ranges::count(numbersOf(*key), m_context.frame) > 0;
    const bool isWanted = isTrue(line.take("if").value_or("1"));
    return !isTrue(line.take("unless").value_or("0")) && isWanted && isDue;
}

Composition Composer::content(const Entry& entry, Line& line) {
    if (entry.items) {
        std::erase(line.words, "group");
        return compose(readEntries(entry.items, entry.variables));
    }
    const std::string kind = line.requiredWord("what to draw");
    // Built-in kinds come first, so a template of the same name is not reached from here.
    if (const auto reader = readers().find(kind); reader != readers().end()) {
        Composition result;
        (this->*reader->second)(line, result);
        return result;
    }
    if (const Template* called = m_context.templates.find(kind))
        return call(*called, line);
    throw Problem("'{}' is neither a kind of object nor a template", kind);
}

Composition Composer::call(const Template& called, Line& line) {
    if (m_depth == maxTemplateDepth)
        throw Problem("this template uses itself");
    const Variables variables = called.bind(line, {{"animation", m_context.animation},
                                                   {"row", std::to_string(m_context.row)},
                                                   {"frame", std::to_string(m_context.frame)}});
    // The copy carries the deeper count, so this composer's depth needs no resetting after a
    // return or an exception.
    Composer inner = *this;
    ++inner.m_depth;
    try {
        return inner.compose(readEntries(called.body, variables));
    } catch (const Error& error) {
        // Each open call adds its own note, the innermost first.
        throw Error(fmt::format("{}\n{}: note: used here", error.what(), line.where.text()));
    }
}

Object Composer::readPlacement(Line& line) const {
    const Pair position = line.pair("at", {}), scale = line.pair("scale", {100, 100}), tilt = line.pair("tilt", {});
    const std::string flip = line.take("flip").value_or("");
    if (flip.find_first_not_of("xy") != std::string::npos)
        throw Problem("expected flip=x, y or xy, found '{}'", flip);
    return {
        .visible = line.flag("visible", true),
        .x = rounded(position.x),
        .y = rounded(position.y),
        .rotation = line.integer("rotate", 0),
        .scaleX = rounded(scale.x),
        .scaleY = rounded(scale.y),
        .alpha = line.integer("alpha", fullPercent),
        .tint = m_context.studio.palette.tint(line.take("tint").value_or("#fff")),
        .mirrorX = flip.find('x') != std::string::npos,
        .mirrorY = flip.find('y') != std::string::npos,
        .tiltX = rounded(tilt.x),
        .tiltY = rounded(tilt.y),
    };
}

// "row", "row.frame" or either after "animation:". Numbers may stand for names.
Composer::Reference Composer::resolve(const std::string& reference) const {
    // Without a colon, npos + 1 wraps to 0 and the whole reference is the path. "hero:walk.2"
    // gives the animation "hero", the row found as "hero.walk" and frame 2.
    const std::size_t colon = reference.find(':');
    const std::string animation = colon == std::string::npos ? m_context.animation : reference.substr(0, colon);
    const std::vector<std::string> path = split(reference.substr(colon + 1), '.');
    const auto numberOf = [&](std::size_t depth) {
        if (const auto number = parseNumber<int>(path[depth]))
            return *number;
        const auto name = fmt::format("{}.{}", animation, fmt::join(path.begin(), path.begin() + depth + 1, "."));
        if (const auto number = m_context.build.catalog().find(kind::art, name))
            return *number;
        throw Problem("unknown {} '{}'", kind::art, name);
    };
    // The last part is the frame, looked up by the full path, as in "hero.walk.hit". A row alone
    // means its frame 0.
    return {animation, numberOf(0), path.size() > 1 ? numberOf(path.size() - 1) : 0};
}

} // namespace pack
