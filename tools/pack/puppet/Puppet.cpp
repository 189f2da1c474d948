/*
 * Builds a figure's whole animation. The row layout maps row numbers to motions or attacks; each
 * is baked into moments, and play() turns every moment into one frame with an object per visible
 * bone. Attack rows then get values and areas on their hit frames, and may add projectile rows
 * behind the layout's own. Images and projectile rows are kept in maps, so frames share them.
 * Geometry is in the rig's units, facing right, until it is scaled and mirrored on its way into a
 * frame.
 */
#include "tools/pack/puppet/Puppet.h"

#include "tools/pack/core/Catalog.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/puppet/Attack.h"
#include "tools/pack/puppet/Figure.h"
#include "tools/pack/puppet/Motion.h"

#include <cmath>

namespace pack {

namespace {

// The battle keeps an attack's row in a signed byte.
constexpr int highestRow = INT8_MAX;
constexpr int mostHits = 25;
// One drawn frame of the fastest battle covers this much of a row, and fires one hit at most.
constexpr int hitGapMs = 180;
constexpr int highestReachArea = 5;
constexpr int knockDownArea = 1;
constexpr int shakeMs = 200;
// A hit carries further than the reach that started it, since the target may have stepped back.
constexpr double followThrough = 1.15;
// The battle draws units at this scale but launches projectiles from unscaled points.
constexpr double battleScale = 0.9;
constexpr double headRoom = 12;
constexpr int pointSize = 4;

int whole(double value) {
    return static_cast<int>(std::lround(value));
}

int percent(double share) {
    return whole(share * fullPercent);
}

// The point is rounded before the box is laid around it: (10.4, 7) gives a box of 4 by 4 whose
// corner is (8, 5).
Box boxAround(double x, double y) {
    return {whole(x) - pointSize / 2, whole(y) - pointSize / 2, pointSize, pointSize};
}

// Baking leaves a key only on the frame that starts on it, so one hit key makes one hit, however
// many frames follow.
bool isHit(const Moment& moment) {
    return moment.key["hit"].flagOr(false);
}

void checkHits(const std::vector<Moment>& moments, const Location& where) {
    const auto count = std::ranges::count_if(moments, isHit);
    if (count < 1 || count > mostHits || isHit(moments.front()))
        fail(where, "a move needs 1 to {} keys with 'hit: true', and the first key cannot be one", mostHits);
    // The walk goes backwards, and `next` moves only at a hit. With hits at 20 and 40 units and
    // the last frame at 60, both gaps are 200 ms and pass; a hit at 45 would leave 150 ms and
    // fail. A hit on the last frame has a gap of 0 and fails too.
    int next = moments.back().start;
    for (auto moment = moments.rbegin(); moment != moments.rend(); ++moment) {
        if (isHit(*moment) && (std::exchange(next, moment->start) - moment->start) * motionTimeUnit < hitGapMs)
            fail(where, "a fast battle loses a hit that is less than {} ms from the next or from the end", hitGapMs);
    }
}

class Puppeteer {
public:
    Puppeteer(const Figure& figure, const Catalog& catalog)
        : m_figure(figure), m_definition(figure.definition()), m_catalog(catalog),
          m_body(readPoint(m_definition["body"])) {}

    Animation animate();

private:
    Row rowFor(const Yaml& name);
    Row strikeRow(const Attack& attack);
    Row play(const std::vector<Moment>& moments, const Yaml& motion);
    void addBone(Row& row, const std::vector<Moment>& moments, std::size_t bone, Point origin);
    int imageOf(std::size_t bone, const std::string& mood);
    void addEvents(Frame& frame, const Yaml& source) const;
    void addHitAreas(Frame& frame, const Attack& attack, const Pose& pose) const;
    void addGeometry(Frame& frame) const;
    int projectileRow(const Attack& attack);
    int sharedRow(std::string_view animation, const Yaml& name) const;
    // From the rig's units, facing right, to pixels.
    Box box(double left, double top, double right, double bottom) const;

    const Figure& m_figure;
    const Yaml& m_definition;
    const Catalog& m_catalog;
    Point m_body;
    Animation m_animation;
    // Bones without art are remembered as well, as Object::none, so they are drawn just once to
    // find out.
    std::map<std::pair<std::size_t, std::string>, int> m_images;
    // The speed is part of the key because it sets the size of the projectile's area.
    std::map<std::pair<std::string, int>, int> m_projectileRows;
};

Animation Puppeteer::animate() {
    m_animation.name = m_figure.name();
    for (const Yaml& name : m_definition["companions"].oneOrMany())
        m_animation.companions.push_back(name.text());

    // All rows are claimed first, so that those of projectiles come after them.
    std::map<int, Yaml> rows;
    // A number without a name is skipped, so a figure can drop a row that its rig lays out.
    for (const Yaml layout = m_definition["rows"]; const auto& [number, name] : layout.entries()) {
        if (name)
            rows[Yaml::scalar(number, name.where()).integerIn(0, highestRow)] = name;
    }
    if (!rows.contains(0))
        fail(m_definition.where(), "a figure needs a row 0; give it a rig or a row layout");
    m_animation.row(rows.rbegin()->first);
    for (const auto& [number, name] : rows) {
        // rowFor() can append projectile rows to m_animation.rows, so the row is finished before
        // its place there is looked up.
        Row row = rowFor(name);
        m_animation.rows[number] = std::move(row);
    }
    // This has to wait until row 0 is filled, as it writes into that row's first frame.
    addGeometry(m_animation.rows.front().frames.front());
    return std::move(m_animation);
}

// "walk", "attack", "attack.open" or "attack.close".
Row Puppeteer::rowFor(const Yaml& name) {
    // Motions are looked up first, so a motion hides an attack of the same name.
    if (const Yaml motion = m_definition["motions"][name.text()]) {
        motion.allowKeys({"keys", "loop", "additive", "exact", "mood", "step", "origin", "only", "sound"});
        // Only a motion with a step follows the figure's pace. Its frames get shorter by the same
        // factor by which the step below grows: a step of 10 at pace 1.5 and scale 2 becomes 30,
        // or -30 facing left.
        const double pace = motion["step"] ? m_definition["pace"].numberOr(1) : 1;
        Row row = play(bake(m_figure, motion, pace), motion);
        // Comes after play(), so a sound of the motion itself replaces that of its first key.
        addEvents(row.frames.front(), motion);
        for (Frame& frame : row.frames)
            frame.values[place(FrameValue::WalkStep)] =
                whole(motion["step"].numberOr(0) * pace * m_figure.scale() * m_figure.facing());
        return row;
    }
    const std::vector<std::string> words = split(name.text(), '.');
    const Attack attack(m_definition, words.front(), name.where());
    if (words.size() == 1)
        return strikeRow(attack);
    const bool opens = Yaml::scalar(words.back(), name.where()).choice<bool>({{"open", true}, {"close", false}});
    const Yaml motion = opens ? attack.opening() : attack.closing();
    return play(bake(m_figure, motion, attack.settings()["pace"].numberOr(1)), motion);
}

Row Puppeteer::strikeRow(const Attack& attack) {
    const Yaml motion = attack.strike();
    // play() makes exactly one frame per moment, so index i below means the same instant in both
    // lists.
    const std::vector<Moment> moments = bake(m_figure, motion, attack.settings()["pace"].numberOr(1));
    checkHits(moments, attack.settings().where());
    Row row = play(moments, motion);
    for (std::size_t i = 0; i < moments.size(); ++i) {
        if (!isHit(moments[i]))
            continue;
        Frame& frame = row.frames[i];
        // Every hit is told the total number of hits, by which the damage is shared.
        attack.writeValues(frame, static_cast<int>(std::ranges::count_if(moments, isHit)));
        if (attack.launches())
            frame.values[place(FrameValue::ProjectileRow)] = projectileRow(attack);
        // The key's own events are already in the frame, so a sound, effect or shake of the attack
        // overrides them on each hit.
        addEvents(frame, attack.settings());
        addHitAreas(frame, attack, moments[i].pose);
    }
    return row;
}

Row Puppeteer::play(const std::vector<Moment>& moments, const Yaml& motion) {
    Row row{.keyFrames = true, .timeUnit = motionTimeUnit, .frames = std::vector<Frame>(moments.size())};
    const Yaml::Items only = motion["only"].oneOrMany();
    for (const std::size_t bone : m_figure.skeleton().drawingOrder()) {
        // With "only", the row shows just the bones listed, still in the skeleton's drawing order.
        const auto isIt = [&](const Yaml& name) {
            return m_figure.skeleton().indexOf(name.text(), name.where()) == bone;
        };
        if (only.empty() || std::ranges::any_of(only, isIt))
            addBone(row, moments, bone, readPoint(motion["origin"]));
    }
    for (std::size_t i = 0; i < moments.size(); ++i) {
        row.frames[i].values[place(FrameValue::Length)] = moments[i].length;
        addEvents(row.frames[i], moments[i].key);
    }
    return row;
}

// The engine pairs objects by number, so a bone that shows anywhere in a row has an object in all its frames.
void Puppeteer::addBone(Row& row, const std::vector<Moment>& moments, std::size_t bone, Point origin) {
    const auto shows = [&](const Moment& moment) {
        // An alpha that rounds to 0 percent counts as hidden, and so does a mood for which the
        // bone has no art.
        return percent(moment.pose[bone].alpha) > 0 && imageOf(bone, moment.mood) != Object::none;
    };
    if (std::ranges::none_of(moments, shows))
        return;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        // An object is already visible in the frame before it shows, so that the engine has
        // something to blend from: with alpha 0 and then 1, both frames are visible and the bone
        // fades in. The last frame has no successor and looks at itself. Facing left flips x and
        // the rotation to match the mirrored images; the origin is in pixels and is neither scaled
        // nor flipped.
        const auto& [turn, at, scale, alpha] = moments[i].pose[bone];
        row.frames[i].objects.push_back({
            .visible = shows(moments[i]) || shows(moments[std::min(i + 1, moments.size() - 1)]),
            .x = whole(origin.x + at.x * m_figure.scale() * m_figure.facing()),
            .y = whole(origin.y + at.y * m_figure.scale()),
            .rotation = whole(turn * m_figure.facing()),
            .scaleX = percent(scale.x),
            .scaleY = percent(scale.y),
            .alpha = percent(alpha),
            .image = imageOf(bone, moments[i].mood),
        });
    }
}

int Puppeteer::imageOf(std::size_t bone, const std::string& mood) {
    // The entry starts as none and gets a number only if some costume has art for this bone and
    // mood.
    const auto [entry, isNew] = m_images.try_emplace({bone, mood}, Object::none);
    if (isNew) {
        if (Costumes costumes = m_figure.drawBone(bone, mood); !costumes.empty())
            entry->second = m_animation.addImage(std::move(costumes), m_definition.where());
    }
    return entry->second;
}

// Called more than once for some frames. Values that the source doesn't name stay as they were,
// those it names are overwritten, and areas pile up.
void Puppeteer::addEvents(Frame& frame, const Yaml& source) const {
    if (const Yaml sound = source["sound"]) {
        frame.values[place(FrameValue::Sound)] = m_catalog.number(kind::sound, sound.text(), sound.where());
        if (frame.values[place(FrameValue::Sound)] <= 0)
            fail(sound.where(), "the sound '{}' has no number, so a frame can't play it", sound.text());
    }
    if (const Yaml effect = source["effect"])
        frame.values[place(FrameValue::EffectRow)] = sharedRow("hit_fx", effect);
    if (const Yaml shake = source["shake"]) {
        frame.values[place(FrameValue::CameraEvent)] = static_cast<int>(CameraEvent::Shake);
        frame.values[place(FrameValue::CameraAmount)] = shake.integer();
        frame.values[place(FrameValue::CameraDuration)] = shakeMs;
    }
    if (const Yaml area = source["area"]) {
        // The two numbers are the left and right ends, not a point; the height is that of the
        // body.
        const Point span = readPoint(area);
        frame.areas.push_back({box(span.x, -m_body.y, span.y, 0)});
    }
    // Raw values go last and can override anything set above. The place is checked against the
    // array, so it can't write past the end.
    for (const Yaml values = source["values"]; const auto& [place, value] : values.entries()) {
        const int last = static_cast<int>(frame.values.size()) - 1;
        frame.values[Yaml::scalar(place, value.where()).integerIn(0, last)] = value.integer();
    }
}

void Puppeteer::addHitAreas(Frame& frame, const Attack& attack, const Pose& pose) const {
    const Yaml& settings = attack.settings();
    // A reach of 100 hits up to 115.
    const double far = attack.reach() * followThrough;
    // An effect appears at the middle of the area, which must then lie on the ground.
    const double bottom = attack.type() == AttackType::Effect ? m_body.y : 0;
    frame.areas.push_back({box(settings["around"].flagOr(false) ? -far : 0, -m_body.y, far, bottom),
                           settings["knockDown"].flagOr(false) ? knockDownArea : Area::body});
    if (attack.launches()) {
        // The pose is already placed, so this is the bone's position in this very frame, relative
        // to the figure's origin.
        const Point muzzle = pose[m_figure.skeleton().indexOf(settings["from"].textOr("muzzle"), settings.where())].at;
        const double scale = m_figure.scale() * battleScale;
        frame.areas.push_back({boxAround(muzzle.x * scale * m_figure.facing(), muzzle.y * scale), Area::spawn});
    }
}

void Puppeteer::addGeometry(Frame& frame) const {
    // Assigns rather than appends, so it replaces any areas that a key put into this frame.
    frame.areas = {{box(-m_body.x / 2, -m_body.y, m_body.x / 2, 0), Area::body}};
    for (const Yaml slots = m_definition["reachAreas"]; const auto& [name, type] : slots.entries()) {
        // A layout may list attacks that this figure lacks; those get no area.
        if (type && m_definition["attacks"][name]) {
            const Attack attack(m_definition, name, type.where());
            // The plain reach, without followThrough, because this area decides when to attack and
            // not whom the hit finds.
            frame.areas.push_back({box(0, -m_body.y, attack.reach(), 0), type.integerIn(1, highestReachArea)});
        }
    }
    // With a body 40 high and a scale of 2, the point lies at -(40 + 12) * 2 = -104.
    frame.areas.push_back({boxAround(0, -(m_body.y + headRoom) * m_figure.scale()), Area::head});
}

// A part becomes a row of the figure's own, which a frame names by its negative number.
int Puppeteer::projectileRow(const Attack& attack) {
    const Yaml name = attack.settings()["projectile"];
    // A plain number or a "cannonball." name refers to a row of the shared animation and stays
    // positive.
    if (parseNumber<int>(name.text()) || name.text().starts_with("cannonball."))
        return sharedRow("cannonball", name);

    const int speed = attack.settings()["speed"].integer();
    // The count of rows is the number of the next free one. Row 0 is taken by then, so the negated
    // number is never 0.
    const auto [entry, isNew] = m_projectileRows.try_emplace({name.text(), speed}, std::ssize(m_animation.rows));
    if (isNew) {
        // One frame of a frame-by-frame row is tested on every draw, and an area wider than a step skips nobody.
        const Object picture{.image = m_animation.addImage(m_figure.drawPart(name), name.where())};
        // At speed 12 the area runs from -12 to 12 both ways, 24 wide.
        const Area area{{-speed, -speed, 2 * speed, 2 * speed}};
        m_animation.row(entry->second).frames = {Frame{{picture}, {area}}};
    }
    return -entry->second;
}

int Puppeteer::sharedRow(std::string_view animation, const Yaml& name) const {
    if (const std::optional<int> number = parseNumber<int>(name.text()))
        return *number;
    // Only the last word counts, so "spark" and "hit_fx.spark" find the same row.
    return m_catalog.number(kind::art, fmt::format("{}.{}", animation, split(name.text(), '.').back()), name.where());
}

Box Puppeteer::box(double left, double top, double right, double bottom) const {
    const double scale = m_figure.scale();
    // Facing left, the right edge becomes the left one: 0 to 100 at scale 2 starts at -200 and is
    // still 200 wide.
    return {whole((m_figure.facing() > 0 ? left : -right) * scale), whole(top * scale), whole((right - left) * scale),
            whole((bottom - top) * scale)};
}

} // namespace

Animation animate(const Figure& figure, const Catalog& catalog) {
    // Each call needs a new Puppeteer, since animate() moves the finished animation out of it.
    return Puppeteer(figure, catalog).animate();
}

} // namespace pack
