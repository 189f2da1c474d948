/*
 * Collects the rows and frames of an animation from the YAML files of its folder, without building
 * any objects yet. The constructor starts `readFolder`, which hands each file to `readFile`; an
 * include leads back to `readFolder`, so included rows land in the same `rows`. `readRow` claims a
 * row, takes its settings out of the heading and passes its frames to `claimFrame`. Names of rows
 * and frames are entered in the build's catalog on the way.
 */
#include "tools/pack/screens/Outline.h"

#include "tools/pack/core/Build.h"

namespace pack {
namespace {

constexpr int lastRow = 254;
constexpr int lastFrame = 999;
constexpr int defaultTimeUnit = 10;
constexpr int defaultFrameTime = 100;
// The frame of 'z'.
constexpr int lastGlyph = 74;

constexpr std::string_view rowFlags[] = {"keys", "front", "shared", "button"};
constexpr std::string_view frameFlags[] = {"button"};

std::vector<int> keyTimesOf(const std::string& text) {
    std::vector<int> times;
    for (const double time : numbersOf(text))
        times.push_back(rounded(time));
    // Equal neighbours are refused as well: 0,100,100 doesn't pass.
    if (times.size() < 2 || times.front() != 0 ||
        std::ranges::adjacent_find(times, std::greater_equal()) != times.end())
        throw Problem("expected rising times from 0, as in keys=0,100,300");
    return times;
}

Outline::RowSource readSettings(Line& line) {
    Outline::RowSource row;
    row.where = line.where;
    // The times have to be taken before the flag is read, as `flag` would take the same option and
    // see only true or false.
    if (const auto times = line.take("keys"))
        row.keyTimes = keyTimesOf(*times);
    row.settings.keyFrames = line.flag("keys") || !row.keyTimes.empty();
    row.settings.timeUnit = inRange("the time unit", line.integer("unit", defaultTimeUnit), 2, INT16_MAX);
    row.settings.front = line.flag("front");
    row.settings.scenery = line.flag("scenery");
    row.settings.parallax = line.integer("parallax", 0);
    // With the default unit a frame lasts 100; with any other it lasts one unit, so unit=40 alone
    // gives a time of 40.
    row.frameTime =
        line.integer("time", row.settings.timeUnit == defaultTimeUnit ? defaultFrameTime : row.settings.timeUnit);
    row.isShared = line.flag("shared");
    return row;
}

// How many frames a row's own list of objects stands for.
int implicitFrames(const Outline::RowSource& row, const Yaml& body) {
    // The added blank lets a bare "digits" match too, but not a longer word that begins with it.
    // Such a body stands for 75 frames, 0 to 74; otherwise there is one for each key time, as in 3
    // for keys=0,100,300, and at least one.
    if (body.isScalar() && (body.text() + " ").starts_with("digits "))
        return lastGlyph + 1;
    return std::max<int>(row.keyTimes.size(), 1);
}

} // namespace

Outline::Outline(Build& build, std::string animation, Templates widgets)
    : name(std::move(animation)), files(build.sources(fs::path("anim") / name, ".yaml")), templates(std::move(widgets)),
      m_build(build) {
    readFolder(name);
}

void Outline::readFolder(const std::string& folder) {
    const std::vector<fs::path> sources = m_build.sources(fs::path("anim") / folder, ".yaml");
    // The animation's own folder comes first and may be empty; an included one may not. A folder
    // is noted before its files are read, so folders that include each other end here and not in
    // endless recursion.
    if (!m_folders.empty() && (sources.empty() || std::ranges::count(m_folders, folder) > 0))
        throw Problem("'{}' is no animation, or is included twice", folder);
    m_folders.push_back(folder);
    for (const fs::path& file : sources)
        readFile(file);
}

void Outline::readFile(const fs::path& file) {
    // In included files too, $animation is the animation that includes them.
    const Variables variables{{"animation", name}};
    const Yaml document = Yaml::load(file);
    for (const auto& entry : document.entries()) {
        const std::string& key = entry.first;
        const Yaml& value = entry.second;
        if (key == "templates") {
            templates.add(value);
        } else if (key == "map") {
            at(value.where(), [&] { readMap(value); });
        } else if (key == "include") {
            at(value.where(), [&] { readFolder(value.text()); });
        } else if (key == "images") {
            std::ranges::move(readEntries(value, variables), std::back_inserter(numberedImages));
        } else if (key == "loads") {
            for (const Yaml& other : value.oneOrMany()) {
                m_build.catalog().require(kind::animation, other.text(), other.where());
                if (std::ranges::count(companions, other.text()) == 0)
                    companions.push_back(other.text());
            }
        } else {
            for (Entry& heading : readHeading(key, value, variables, rowFlags))
                at(value.where(), [&] { readRow(std::move(heading), file); });
        }
    }
}

void Outline::readMap(const Yaml& text) {
    Line line = Line::parse(text.text(), text.where());
    const Pair size = line.pair("size", {}), lanes = line.pair("lanes", {});
    line.finish();
    // A height above 0 shows that a map was read before. A missing size or missing lanes are
    // refused as well, since both fall back to 0,0.
    if (map.height > 0 || size.y < 1 || lanes.x >= lanes.y)
        throw Problem("expected one 'map: size=width,height lanes=upper,lower', with upper less than lower");
    map = {rounded(size.x), rounded(size.y), rounded(lanes.x), rounded(lanes.y)};
}

void Outline::readRow(Entry heading, const fs::path& file) {
    // This also makes sure that there is a number, and leaves in the heading's line only what
    // isn't a setting.
    RowSource& row = claimRow(heading);
    const int number = *heading.label.number;
    // A repeated heading would define the same name once for each round, so its rows go without
    // one.
    const std::string rowName = heading.label.repeats ? "" : heading.label.name;
    if (!rowName.empty()) {
        define(rowName, number, heading.line.where);
        rowNames.push_back({rowName, number, file, heading.line.where});
    }
    heading.variables["row"] = std::to_string(number);

    const Yaml& body = heading.items;
    if (!body.isMap()) {
        // The body is a list of objects and not a map of frames. Each frame gets its own copy of
        // the rest of the heading, the body and the variables.
        for (int frame = 0; frame < implicitFrames(row, body); ++frame)
            claimFrame(row,
                       {{{frame, "", frame > 0}, heading.line, body, heading.variables}, number, rowName, file, true});
        return;
    }
    // Here the frames have headings of their own, so anything left in the row's line is a mistake.
    heading.line.finish();
    if (!row.keyTimes.empty())
        throw Problem("a row with keys=... takes a list of objects; for frames of its own, write just 'keys'");
    for (const auto& [key, objects] : body.entries())
        for (Entry& frame : readHeading(key, objects, heading.variables, frameFlags))
            at(objects.where(), [&] { claimFrame(row, {std::move(frame), number, rowName, file}); });
}

Outline::RowSource& Outline::claimRow(Entry& heading) {
    if (!heading.label.number)
        throw Problem("unknown key '{}'; expected a row's number and name, or templates, map, loads, images or include",
                      heading.label.name);
    const int number = inRange("a row's number", *heading.label.number, 0, lastRow);
    const RowSource claim = readSettings(heading.line);
    // For a shared row that exists already, `emplace` changes nothing: the settings of the first
    // claim hold, and only frames are added.
    const auto [entry, isNew] = rows.emplace(number, claim);
    if (!isNew && !(claim.isShared && entry->second.isShared))
        throw Problem("row {} is already defined at {}; to add frames to it, mark both 'shared'", number,
                      entry->second.where.text());
    return entry->second;
}

void Outline::claimFrame(RowSource& row, FrameSource frame) {
    const Label label = frame.heading.label;
    if (!label.number)
        throw Problem("expected a frame's number before '{}'", label.name);
    frame.heading.variables["frame"] = std::to_string(inRange("a frame's number", *label.number, 0, lastFrame));
    // `frame` is copied and not moved, because it is still read below.
    const auto [entry, isNew] = row.frames.emplace(*label.number, frame);
    if (!isNew)
        throw Problem("frame {} of row {} is already defined at {}", *label.number, frame.row,
                      entry->second.heading.line.where.text());
    // A frame "gold" with number 3 in a row "icons" becomes icons.gold, and `define` puts the
    // animation's name in front. Without a row name there is no path to it.
    if (!frame.rowName.empty() && !label.name.empty() && !label.repeats)
        define(frame.rowName + "." + label.name, *label.number, frame.heading.line.where);
}

void Outline::define(const std::string& path, int number, const Location& where) {
    m_build.catalog().define(kind::art, name + "." + path, where, number);
}

} // namespace pack
