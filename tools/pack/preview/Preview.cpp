/*
 * Draws the chosen rows of an animation with the game's engine and writes them as PNG contact
 * sheets. For each row, Photographer lists the shots, plays each one to measure what it covers,
 * and plays it again at the zoom and origin that fit this measure. Both passes share one stage and
 * one ticker, so each starts by resetting the ticker and replaying from time 0. The finished
 * pictures go row by row to a ContactSheet, whose pages are saved at the end.
 */
#include "tools/pack/preview/Preview.h"

#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/VXGraphics.h"
#include "tools/pack/core/Error.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/preview/ContactSheet.h"
#include "tools/pack/preview/Stage.h"

#include <cmath>

namespace pack {
namespace {

constexpr int stepMilliseconds = 10;
// A hair more, as the engine cuts each step down to whole milliseconds.
constexpr float stepSeconds = (stepMilliseconds + 0.01f) / 1000;
// How long a still frame runs before its picture is taken, for the sake of its particles and linked rows.
constexpr int warmUpMilliseconds = 400;

constexpr float margin = 8;
constexpr float captionHeight = 22;
constexpr float captionIndent = 4;
// An area's type stands inside its top right corner.
constexpr rt::Vec2 areaTypeInset{3, 9};
constexpr float smallFont = 0.42f;
constexpr int backdropColor = 0x4a4266;
constexpr int inkColor = 0x1b1530;
constexpr int captionColor = 0xd9d2f2;
constexpr int originColor = 0x8d83a8;
constexpr int areaColor = 0x4dffe1;
constexpr int numberColor = 0xffff40;

bool isChosen(const std::vector<std::string>& choices, int number) {
    // A single number is a range whose ends are the same, since split then gives one part: "4"
    // takes only 4, while "10-12" takes 10, 11 and 12.
    return choices.empty() || std::ranges::any_of(choices, [&](const std::string& choice) {
               const std::vector<std::string> ends = split(choice, '-');
               const auto first = parseNumber<int>(ends.front()), last = parseNumber<int>(ends.back());
               if (!first || !last)
                   throw Error(fmt::format("expected a number or a range such as 3-7, found '{}'", choice));
               return number >= *first && number <= *last;
           });
}

// A still frame, or a key-frame row at one time.
struct Shot {
    int row = 0;
    int frame = 0;
    int time = 0;
    bool moves = false;
};

// Where a shot stands in its picture, and how large it is drawn.
struct Framing {
    float zoom = 1;
    float width = 0;
    float height = 0; // without the caption
    rt::Vec2 origin;
};

// Holds the engine's stage and one loaded animation, and turns rows into pictures. The member
// functions draw through the same VXGraphics, so colour, font size and animation size carry over
// from one call to the next and are set again before use.
class Photographer {
public:
    Photographer(const fs::path& pack, const PreviewOptions& options)
        : m_options(options), m_stage(pack, options.language), g(m_stage.graphics()),
          m_ani(g.loadAniData(options.animation, 1)) {
        if (!m_ani)
            throw Error(fmt::format("there is no animation '{}'", options.animation));
        g.setAniCostume(options.costume);
        g.fntSetOutLine(true, inkColor);
    }

    int rowCount() const { return m_ani->rowCount(); }
    std::vector<rt::Image> photographRow(int row);

private:
    std::vector<Shot> shotsOf(int row) const;
    Bounds measure(const Shot& shot);
    rt::Image photograph(const Shot& shot, const Bounds& bounds);
    Framing framingOf(const Shot& shot, const Bounds& bounds) const;
    void drawBackdrop(const Framing& framing);
    void drawCaption(const Shot& shot, int frame, const Framing& framing);
    void runUpTo(const Shot& shot, rt::Vec2 origin);
    int draw(const Shot& shot, rt::Vec2 origin);
    void drawAreas(const ANIFRAME& frame, rt::Vec2 origin, float zoom);
    void drawNumbers(const ANIFRAME& frame, bool moves, rt::Vec2 origin, float zoom);
    void write(std::string_view text, rt::Vec2 point, int color, Align align);

    // Kept by reference, so the caller's options must outlive this object.
    const PreviewOptions& m_options;
    // Stands before g and m_ani because members are initialised in this order: g refers to the
    // stage's graphics, and m_ani is loaded through g.
    Stage m_stage;
    VXGraphics& g;
    VXAnimationInfo* m_ani = nullptr;
    VXTicker m_ticker;
};

std::vector<rt::Image> Photographer::photographRow(int row) {
    const std::vector<Shot> shots = shotsOf(row);
    // The samples of a key-frame row share the union of their bounds, which gives them one zoom
    // and origin, so that movement shows from picture to picture. Each still frame is framed by
    // itself.
    Bounds ofMotion;
    for (const Shot& shot : shots)
        if (shot.moves)
            ofMotion.add(measure(shot));
    std::vector<rt::Image> pictures;
    for (const Shot& shot : shots)
        pictures.push_back(photograph(shot, shot.moves ? ofMotion : measure(shot)));
    return pictures;
}

std::vector<Shot> Photographer::shotsOf(int row) const {
    const ANIROW& info = m_ani->rows[row];
    std::vector<Shot> shots;
    if (info.keyFrames && !info.frames.empty()) {
        // The last step that begins before the row ends. With a total time of 500 it is 49, and 8
        // samples fall on 0, 70, 140 and so on up to 490. The max below keeps a single sample from
        // dividing by zero and puts it at time 0.
        const int lastStep = (info.totalTime - 1) / stepMilliseconds;
        for (int sample = 0; sample < m_options.samples; ++sample)
            shots.push_back({row, 0, lastStep * sample / std::max(m_options.samples - 1, 1) * stepMilliseconds, true});
        return shots;
    }
    for (int frame = 0; frame < info.frameCount(); ++frame) {
        // A frame that has only areas still counts, although it may draw nothing else.
        const bool isEmpty = info.frames[frame].objects.empty() && info.frames[frame].areas.empty();
        if (!isEmpty && isChosen(m_options.frames, frame))
            shots.push_back({row, frame, warmUpMilliseconds, false});
    }
    return shots;
}

Bounds Photographer::measure(const Shot& shot) {
    // Measuring at scale 1 around an origin of (0, 0) gives bounds in the animation's own units,
    // which framingOf then multiplies by the zoom.
    g.setAniSize(1);
    runUpTo(shot, {});
    // draw has to run before the frame is looked up, because in a key-frame row it is the ticker
    // that tells which frame was drawn.
    const ANIFRAME& frame = *m_ani->findFrame(shot.row, draw(shot, {}));
    m_stage.endFrame();
    Bounds bounds = m_stage.drawnBounds();
    if (m_options.areas)
        for (const AREAINFO& area : frame.areas)
            bounds.add({{area.x1, area.y1}, {area.x2, area.y2}});
    // Numbers are written at the stored positions, even of objects that draw nothing, so those
    // points must lie inside the picture too.
    if (m_options.numbers && !shot.moves)
        for (const VXAniObjInfo& object : frame.objects)
            bounds.add(object.stored.position);
    return bounds;
}

rt::Image Photographer::photograph(const Shot& shot, const Bounds& bounds) {
    const Framing framing = framingOf(shot, bounds);
    g.setAniSize(framing.zoom);
    runUpTo(shot, framing.origin);
    // runUpTo has left the last frame begun but still undrawn, so the backdrop goes beneath the
    // animation. Areas, numbers and the caption follow, and come out on top.
    drawBackdrop(framing);
    const int frame = draw(shot, framing.origin);
    if (m_options.areas)
        drawAreas(*m_ani->findFrame(shot.row, frame), framing.origin, framing.zoom);
    // In a key-frame row only the sample at time 0 carries numbers, which keeps the later ones
    // clear.
    if (m_options.numbers && (!shot.moves || shot.time == 0))
        drawNumbers(*m_ani->findFrame(shot.row, frame), shot.moves, framing.origin, framing.zoom);
    drawCaption(shot, frame, framing);
    m_stage.endFrame();
    return m_stage.photograph(static_cast<int>(framing.width), static_cast<int>(framing.height + captionHeight));
}

Framing Photographer::framingOf(const Shot& shot, const Bounds& bounds) const {
    // The least widths leave room for the caption, which is longer for a moving shot because it
    // also gives the time.
    constexpr float narrowest = 56, narrowestMoving = 110;
    const rt::Vec2 room{rt::designWidth, rt::designHeight - captionHeight};
    // The wanted zoom is lowered until the bounds fit the screen below the caption. Bounds without
    // width or height divide to infinity, which leaves the choice to the other values.
    const float zoom = std::min({m_options.zoom / 100.0f, room.x / bounds.size().x, room.y / bounds.size().y});
    const rt::Vec2 size = bounds.size() * zoom;
    const float width = std::clamp(size.x + 2 * margin, shot.moves ? narrowestMoving : narrowest, room.x);
    const float height = std::min(size.y + 2 * margin, room.y);
    // Centres the bounds and rounds to whole pixels. At zoom 1, bounds of 100 by 50 that start at
    // (-40, -50) make a picture of 116 by 66 below the caption, if the screen has room, with the
    // origin at (48, 80).
    const rt::Vec2 origin{std::round((width - size.x) / 2 - bounds.least.x * zoom),
                          std::round(captionHeight + (height - size.y) / 2 - bounds.least.y * zoom)};
    return {zoom, width, height, origin};
}

// The ground, with a hair line through the origin.
void Photographer::drawBackdrop(const Framing& framing) {
    g.setColor(backdropColor);
    // Covers the whole screen; photograph later cuts out the part that the framing needs.
    g.fillRect(0, 0, rt::designWidth, rt::designHeight);
    g.setColor(originColor);
    g.fillRect(0, framing.origin.y, framing.width, 1);
    g.fillRect(framing.origin.x, 0, 1, rt::designHeight);
}

void Photographer::drawCaption(const Shot& shot, int frame, const Framing& framing) {
    g.setColor(inkColor);
    g.fillRect(0, 0, framing.width, captionHeight);
    const std::string time = shot.moves ? fmt::format("  {} ms", shot.time) : "";
    // The scale is named only when it is below 100%, whether asked for or forced by the fit. Row
    // 3, frame 0 at 120 ms and three quarters of its size reads "3.0  120 ms  75%".
    const std::string scale = framing.zoom < 1 ? fmt::format("  {:.0f}%", framing.zoom * 100) : "";
    write(fmt::format("{}.{}{}{}", shot.row, frame, time, scale), {captionIndent, captionHeight / 2}, captionColor,
          Align::MiddleLeft);
}

// Leaves the frame of the shot itself begun.
void Photographer::runUpTo(const Shot& shot, rt::Vec2 origin) {
    m_ticker.reset(VXTicker::once);
    // Every step is drawn, as particles and linked rows build up from one to the next. For a time
    // of 70 the loop plays 0 to 60, the first without any delay, and the frame begun after it
    // brings the time to 70.
    for (int time = 0; time < shot.time; time += stepMilliseconds) {
        m_stage.beginFrame(time == 0 ? 0 : stepSeconds);
        draw(shot, origin);
        m_stage.endFrame();
    }
    m_stage.beginFrame(shot.time == 0 ? 0 : stepSeconds);
}

// Gives the frame that was drawn.
int Photographer::draw(const Shot& shot, rt::Vec2 origin) {
    if (shot.moves) {
        g.drawAni(m_ani, origin, shot.row, &m_ticker);
        return m_ticker.frame;
    }
    // A text object with neither a text nor a string number of its own gets a sample word, so that
    // its place can be seen and measured.
    for (VXAniObjInfo& object : m_ani->findFrame(shot.row, shot.frame)->objects)
        if (object.kind == AniObjKind::Text && object.text.empty() && m_ani->params[object.param].stringNumber() < 0)
            object.oneDrawText = "Text";
    g.drawAniOneFrame(m_ani, origin, shot.row, shot.frame, &m_ticker);
    return shot.frame;
}

void Photographer::drawAreas(const ANIFRAME& frame, rt::Vec2 origin, float zoom) {
    for (const AREAINFO& area : frame.areas) {
        // Areas are stored in the animation's units, so the zoom is applied by hand here, to the
        // corner and the size alike.
        const rt::Vec2 corner = origin + rt::Vec2{area.x1, area.y1} * zoom;
        const float width = area.drawn.width * zoom, height = area.drawn.height * zoom;
        g.setColor(areaColor);
        g.drawRect(corner.x, corner.y, width, height);
        if (area.type != AreaType::Plain)
            write(std::to_string(static_cast<int>(area.type)),
                  corner + rt::Vec2{width - areaTypeInset.x, areaTypeInset.y}, areaColor, Align::MiddleRight);
    }
}

void Photographer::drawNumbers(const ANIFRAME& frame, bool moves, rt::Vec2 origin, float zoom) {
    // A lone object can't be confused with another, so it gets no number.
    if (frame.objects.size() < 2)
        return;
    for (int number = 0; number < std::ssize(frame.objects); ++number) {
        const VXAniObjInfo& object = frame.objects[number];
        // A hidden object at (0, 0) counts as an unused slot. It is passed over without
        // renumbering, so the numbers shown are still indexes into the frame's objects.
        const bool isGap = !object.visible && object.stored.position == rt::Vec2{};
        // The current position is used as it stands, already at the drawn scale, while a stored
        // position still needs the zoom.
        if (!isGap)
            write(std::to_string(number), origin + (moves ? object.current.position : object.stored.position * zoom),
                  numberColor, Align::Center);
    }
}

void Photographer::write(std::string_view text, rt::Vec2 point, int color, Align align) {
    g.setColor(color);
    g.fntSetSize(smallFont);
    g.drawString(point.x, point.y, text, align);
}

} // namespace

std::vector<fs::path> writePreview(const fs::path& pack, const PreviewOptions& options) {
    Photographer photographer(pack, options);
    ContactSheet sheet;
    // A row without any shots gives no pictures, and the sheet then stays as it was.
    for (int row = 0; row < photographer.rowCount(); ++row)
        if (isChosen(options.rows, row))
            sheet.add(photographer.photographRow(row));

    // A pack in build/pack puts its pages in build/preview by default, beside the pack rather than
    // inside it.
    const fs::path first =
        options.out.empty() ? pack.parent_path() / "preview" / (options.animation + ".png") : options.out;
    std::vector<fs::path> files;
    for (const rt::Image& page : sheet.pages()) {
        // The first page keeps the plain name and later ones count from 2: walk.png, walk-2.png,
        // walk-3.png.
        const auto later = fmt::format("{}-{}.png", first.stem().string(), files.size() + 1);
        files.push_back(fs::absolute(files.empty() ? first : first.parent_path() / later));
        writeAtomically(files.back(), page.encodePng());
    }
    if (files.empty())
        throw Error(fmt::format("those rows of '{}' show nothing", options.animation));
    return files;
}

} // namespace pack
