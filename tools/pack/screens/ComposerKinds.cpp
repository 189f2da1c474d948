/*
 * Holds the table of drawable kinds and the reader behind each one. Composer::content takes the
 * kind's word off the line and calls the reader, which adds pieces, areas or frame values to the
 * composition it is given. Readers take the words and options they know out of the line and leave
 * the rest, since the placement is read from the same line afterwards. The image kinds share
 * addImage, the plain shapes share addShape, and both start from add.
 */
#include "tools/pack/screens/Composer.h"

#include "tools/pack/anim/Sheets.h"
#include "tools/pack/core/Build.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/screens/Studio.h"

namespace pack {
namespace {

constexpr int defaultFontSize = 24;
// A glyph's outline is this many times thinner than the glyph is high.
constexpr double glyphsPerOutline = 5;
constexpr int largestSlice = 6000;

using Names = std::initializer_list<std::pair<std::string_view, int>>;

// Returns a copy of the number, so the result may outlive the list, which is often a temporary.
std::optional<int> lookUp(Names names, std::string_view wanted) {
    const auto* entry = std::ranges::find(names, wanted, &Names::value_type::first);
    return entry == names.end() ? std::nullopt : std::optional(entry->second);
}

// The reference points into the vector, so it holds only until the next piece is added.
Object& add(ObjectKind kind, const Line& line, Composition& into) {
    return into.pieces.emplace_back(Piece{line.where, {.kind = kind}}).object;
}

// The numbers are cast straight to TextAlign and must match the values of that enum.
TextAlign alignOf(const std::string& name) {
    const auto align = lookUp({{"centre", 0}, {"center", 0}, {"left", 1}, {"right", 2}, {"topLeft", 3}}, name);
    if (!align)
        throw Problem("expected align=left, centre, right or topLeft, found '{}'", name);
    return static_cast<TextAlign>(*align);
}

// The character that a frame of a digit row stands for, or 0.
char glyphOf(int frame, char separator) {
    // The position in this string is the frame: 0 to 9 are the digits, 10 is the separator and 11
    // to 14 are K, M, B and T.
    const std::string first = std::string("0123456789") + separator + "KMBT";
    const int code = frame + '0';
    if (frame < std::ssize(first))
        return first[frame];
    // Later frames count on from the character '0', so 17 is 'A', 42 is 'Z', 49 is 'a' and 74 is
    // 'z'. Frames 15, 16 and 43 to 48 fall on other signs and give nothing. The upper limit is
    // tested first, which keeps large codes away from isalpha.
    return code <= 'z' && std::isalpha(code) ? static_cast<char>(code) : '\0';
}

// The glyph goes into the markup without escaping, which works because glyphOf yields only
// letters, digits, a comma or a full stop.
std::string glyphSvg(char glyph, double size, const std::string& color) {
    // The y of an SVG text is its baseline, so the glyph is moved down by this share of its size
    // to centre it on 0. At size 36 that is 13.32.
    constexpr double middleToBaseline = 0.37;
    const auto layer = [&](const std::string& style) {
        return fmt::format(R"(<text y="{}" font-family="Noto Sans CJK JP" font-weight="bold" font-size="{}")"
                           R"( text-anchor="middle" stroke-linejoin="round" {}>{}</text>)",
                           numberText(size * middleToBaseline), size, style, glyph);
    };
    // The ink layer must come first. A stroke lies half inside the shape, and the coloured layer
    // on top covers that half: at size 36 the stroke is 7.2 wide and 3.6 of it stays visible
    // around the glyph.
    return layer(fmt::format(R"(fill="@ink" stroke="@ink" stroke-width="{}")", size / glyphsPerOutline)) +
           layer(fmt::format(R"(fill="@{}")", color));
}

} // namespace

// Both isKind and content go by this table, so a new kind needs only a reader and an entry here.
// The map is built on first use and lives until the program ends, which keeps the returned
// reference and content's iterators valid.
const std::map<std::string_view, Composer::Reader>& Composer::readers() {
    static const std::map<std::string_view, Reader> all = {
        {"image", &Composer::readImage},         {"svg", &Composer::readSvg},     {"text", &Composer::readText},
        {"marker", &Composer::readMarker},       {"fill", &Composer::readFill},   {"outline", &Composer::readOutline},
        {"line", &Composer::readLine},           {"frame", &Composer::readFrame}, {"play", &Composer::readPlay},
        {"particles", &Composer::readParticles}, {"area", &Composer::readArea},   {"digits", &Composer::readDigit},
        {"values", &Composer::readValues},
    };
    return all;
}

// Names joined by '|' become the looks of one piece, not several pieces: "a|b" gives one image
// with two looks.
void Composer::readImage(Line& line, Composition& into) const {
    std::vector<std::string> drawings = split(line.requiredWord("the name of a drawing"), '|');
    for (std::string& drawing : drawings)
        drawing = m_context.studio.drawing(drawing);
    addImage(drawings, line, into);
}

// The markup is one look as it stands; a '|' inside it does not split it.
void Composer::readSvg(Line& line, Composition& into) const {
    const std::string svg = line.requiredWord("SVG elements");
    if (!svg.starts_with('<'))
        throw Problem("expected SVG elements, found '{}'", svg);
    addImage({svg}, line, into);
}

void Composer::addImage(const std::vector<std::string>& drawings, Line& line, Composition& into) const {
    add(line.flag("swappable") ? ObjectKind::SwappableImage : ObjectKind::Image, line, into);
    Piece& piece = into.pieces.back();
    // Each picture reads its options from the line, so every drawing starts from a full copy.
    // Otherwise the second look would miss the options that the first one took.
    const Line whole = line;
    for (const std::string& drawing : drawings)
        piece.looks.push_back(m_context.studio.picture(drawing, line = whole));
    // All three numbers are required, and each must lie between 1 and 6000 after rounding.
    if (const auto slice = line.take("slice")) {
        const std::vector<double> numbers = numbersOf(*slice);
        if (numbers.size() != 3)
            throw Problem("expected slice=width,height,corner, found '{}'", *slice);
        const auto length = [&](int place) {
            return inRange("a slice's size", rounded(numbers[place]), 1, largestSlice);
        };
        piece.slicing = {length(0), length(1), length(2)};
    }
}

void Composer::readText(Line& line, Composition& into) const {
    Object& text = add(ObjectKind::Text, line, into);
    // A line without a word counts as a quoted empty text, so it doesn't reach the catalog.
    const std::string content = line.word().value_or("\"\"");
    // Quoted text is stored directly, without its quotes and with each written \n turned into a
    // line break. Anything else is the name of a string, and only its catalog number is stored.
    if (isQuoted(content))
        text.text = replaceAll(content.substr(1, content.size() - 2), "\\n", "\n");
    else
        text.string = m_context.build.catalog().number(kind::string, content, line.where);
    text.fontSize = line.integer("size", defaultFontSize);
    text.tint = m_context.studio.palette.tint(line.take("color").value_or("#fff"));
    text.align = alignOf(line.take("align").value_or("centre"));
}

// An image without looks: it draws no picture but can be placed, named and numbered like any other
// piece.
void Composer::readMarker(Line& line, Composition& into) const {
    add(ObjectKind::Image, line, into);
}

Object& Composer::addShape(ObjectKind kind, Line& line, Composition& into) const {
    Object& shape = add(kind, line, into);
    const Pair size = pairOf(line.requiredWord("width,height"));
    shape.width = rounded(size.x);
    shape.height = rounded(size.y);
    const std::string color = line.take("color").value_or("#fff");
    const auto [red, green, blue] = m_context.studio.palette.rgb(color);
    constexpr std::uint32_t opaque = 0xffu << 24;
    constexpr int redShift = 16;
    constexpr int greenShift = 8;
    // Red 0x12, green 0x34 and blue 0x56 give 0xff123456. The alpha byte is always full here;
    // transparency comes from the placement's alpha.
    shape.argb = opaque | red << redShift | green << greenShift | blue;
    shape.tint = m_context.studio.palette.tint(color);
    // Fills and outlines are centred on their position, so a width of 100 starts at x = -50. A
    // line is not shifted.
    if (kind != ObjectKind::Line) {
        shape.x = -shape.width / 2;
        shape.y = -shape.height / 2;
    }
    return shape;
}

void Composer::readFill(Line& line, Composition& into) const {
    addShape(ObjectKind::Fill, line, into);
}

void Composer::readOutline(Line& line, Composition& into) const {
    addShape(ObjectKind::Outline, line, into);
}

void Composer::readLine(Line& line, Composition& into) const {
    addShape(ObjectKind::Line, line, into);
}

void Composer::readFrame(Line& line, Composition& into) const {
    // Resolved before the piece is added, so an unknown row or frame leaves the composition
    // untouched.
    const Reference reference = resolve(line.requiredWord("row.frame"));
    Object& nested = add(ObjectKind::NestedFrame, line, into);
    nested.source = reference.animation;
    nested.row = reference.row;
    nested.frame = reference.frame;
    nested.costume = line.integer("costume", 0);
}

void Composer::readPlay(Line& line, Composition& into) const {
    readFrame(line, into);
    // readFrame has just added this piece at the end; only its kind and its loops differ from a
    // nested frame.
    Object& linked = into.pieces.back().object;
    linked.kind = ObjectKind::Linked;
    linked.loops = line.integer("loops", Object::none);
}

void Composer::readParticles(Line& line, Composition& into) const {
    Object& emitter = add(ObjectKind::Particles, line, into);
    emitter.follow = line.flag("follow");
    emitter.source = line.requiredWord("the name of a particle effect");
    // The object keeps the effect's name rather than a number, so the name is checked against the
    // catalog here.
    m_context.build.catalog().require(kind::particle, emitter.source, line.where);
}

void Composer::readArea(Line& line, Composition& into) const {
    const std::string typeName = line.take("type").value_or("0");
    const auto type = lookUp({{"screen", Area::screenEffect}, {"spawn", Area::spawn}, {"head", Area::head}}, typeName);
    const std::vector<double> numbers = numbersOf(line.requiredWord("width,height or left,top,width,height"));
    if (numbers.size() != 4 && numbers.size() > 2)
        throw Problem("expected width,height or left,top,width,height");
    // One number makes a centred square, since it is both the first and the last: 40 gives
    // -20,-20,40,40. Two give a centred box, and four are taken as left, top, width and height.
    // Halving drops the fraction, so a width of 41 starts at -20.
    const bool isCentred = numbers.size() <= 2;
    const int width = rounded(numbers[isCentred ? 0 : 2]), height = rounded(numbers.back());
    const Box box{isCentred ? -width / 2 : rounded(numbers[0]), isCentred ? -height / 2 : rounded(numbers[1]), width,
                  height};
    // The name stays empty here; the entry's label may fill it in later. A type that is not one of
    // the three words is evaluated as a number.
    into.areas.emplace_back("", Area{box, type ? *type : rounded(evaluate(typeName))});
}

void Composer::readDigit(Line& line, Composition& into) const {
    constexpr double digitAdvance = 0.6;
    // Neighbours share their outlines.
    constexpr double overlap = 0.17;
    const double size = line.number("size", 36);
    const std::string color = line.take("color").value_or("#fff");
    const char glyph = glyphOf(m_context.frame, line.flag("comma") ? ',' : '.');
    // A frame without a glyph adds nothing. The options were read above, so they don't stay behind
    // in the line.
    if (glyph == '\0')
        return;
    const Picture picture{m_context.studio.palette.paint(glyphSvg(glyph, size, color))};
    into.pieces.push_back({line.where, {}, {picture}});
    const int inkWidth = renderCached(picture, m_context.build.cache()).box.width;
    // All digits get the same width whatever their ink, 21.6 at size 36 before rounding. Other
    // glyphs go by their drawn width: 20 pixels of ink at that size come to 20 - 6.12 - 1 = 12.88.
    const int width = rounded(std::isdigit(glyph) ? size * digitAdvance : inkWidth - size * overlap - 1);
    const int height = rounded(size);
    // The area is centred on the glyph and carries this width, which can differ from that of the
    // picture.
    into.areas.emplace_back("", Area{{-width / 2, -height / 2, width, height}});
}

void Composer::readValues(Line& line, Composition& into) const {
    readNumberValues(line, into);
    readRowValues(line, into);
    readCameraValues(line, into);
    readSoundValue(line, into);
    // Runs last, so a numbered value overrides a named one for the same place on this line.
    readNumberedValues(line, into);
}

void Composer::readNumberValues(Line& line, Composition& into) const {
    const Names plain = {
        {"step", place(FrameValue::WalkStep)},           {"attack", place(FrameValue::AttackType)},
        {"damage", place(FrameValue::AttackValue)},      {"knockback", place(FrameValue::PushDistance)},
        {"targets", place(FrameValue::AttackParameter)}, {"angle", place(FrameValue::LaunchAngle)},
        {"speed", place(FrameValue::ProjectileSpeed)},   {"time", place(FrameValue::Length)},
        {"sparkSize", place(FrameValue::EffectSize)}};
    // An option that is absent writes nothing, so a value from an earlier entry stays. Inside the
    // loop, place is the number from the table, not the function.
    for (const auto& [name, place] : plain)
        if (const auto value = line.take(name))
            into.values[place] = rounded(evaluate(*value));
}

// A row of the animation itself is stored as a negative number.
void Composer::readRowValues(Line& line, Composition& into) const {
    const Names rows = {{"projectile", place(FrameValue::ProjectileRow)},
                        {"spark", place(FrameValue::EffectRow)},
                        {"ground", place(FrameValue::UnderEffectRow)}};
    for (const auto& [name, place] : rows) {
        if (const auto value = line.take(name)) {
            // Only a name without an animation counts as the animation's own row. If "slash" is
            // row 12 it is stored as -12, while "hero:slash" or a plain 12 keeps its sign. A frame
            // in the reference is looked up but not stored.
            const bool isOwn = !parseNumber<int>(*value) && value->find(':') == std::string::npos;
            into.values[place] = resolve(*value).row * (isOwn ? -1 : 1);
        }
    }
}

// A shake takes its strength and length; a zoom may also say how long it holds.
void Composer::readCameraValues(Line& line, Composition& into) const {
    constexpr int shortest = 2;
    constexpr int withHold = 3;
    const auto events = {std::pair{"shake", CameraEvent::Shake}, std::pair{"zoom", CameraEvent::Zoom}};
    for (const auto& [name, event] : events) {
        if (const auto value = line.take(name)) {
            const std::vector<double> numbers = numbersOf(*value);
            // A shake must have exactly two numbers, a zoom two or three.
            const int count = inRange("the count of the camera's numbers", numbers.size(), shortest,
                                      event == CameraEvent::Zoom ? withHold : shortest);
            // Only a zoom can get here with three numbers, so the count alone decides on the
            // holding kind. Both events write to the same places, so on a line with both the zoom
            // replaces the shake.
            into.values[place(FrameValue::CameraEvent)] =
                static_cast<int>(count == withHold ? CameraEvent::ZoomAndHold : event);
            for (int i = 0; i < std::ssize(numbers); ++i)
                into.values[place(FrameValue::CameraAmount) + i] = rounded(numbers[i]);
        }
    }
}

void Composer::readSoundValue(Line& line, Composition& into) const {
    if (const auto sound = line.take("sound")) {
        into.values[place(FrameValue::Sound)] = m_context.build.catalog().number(kind::sound, *sound, line.where);
        if (into.values[place(FrameValue::Sound)] <= 0)
            throw Problem("the sound '{}' has no number, so a frame can't play it", *sound);
    }
}

// "v7=..." sets the value at place 7, whatever it means there.
void Composer::readNumberedValues(Line& line, Composition& into) const {
    // The predicate stores the value and also reports whether to drop the option. Options such as
    // "visible" start with a 'v' too, but no number follows it, so they stay in the line for the
    // placement.
    std::erase_if(line.options, [&](const Line::Option& option) {
        const auto number = option.first.starts_with('v') ? parseNumber<int>(option.first.substr(1)) : std::nullopt;
        if (number)
            into.values[inRange("a value's number", *number, 0, place(FrameValue::Sound))] =
                rounded(evaluate(option.second));
        return number.has_value();
    });
}

} // namespace pack
