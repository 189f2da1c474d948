/*
 * Compiles one-line descriptions of particle effects into binary .pdd files. readEffects() first
 * turns each description into a complete line, with the options of its `like` model filled in.
 * compileParticles() enters the names in the catalog, then gives each effect a ParticleWriter of
 * its own, in parallel. The writer takes options out of its copy of the line and appends numbers
 * to one buffer, so the order of its calls is the layout of the file.
 */
#include "tools/pack/screens/Particles.h"

#include "tools/pack/anim/ByteWriter.h"
#include "tools/pack/anim/Sheets.h"
#include "tools/pack/core/Build.h"
#include "tools/pack/core/Jobs.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/screens/Studio.h"

namespace pack {
namespace {

// Sources are written in real time; the particles' own clock runs this much faster.
constexpr double clockRate = 5;
constexpr int maxParticles = 2000;
constexpr int usualParticles = 20;

// What a source's value is multiplied by to give the stored whole number.
constexpr double plain = 1;
constexpr double length = 100;
// The factor is 0.5: a life of 500 ms lasts 2.5 seconds on the faster clock, stored in hundredths
// as 250.
constexpr double milliseconds = 100 * clockRate / 1000;
// The factor is 20. Time runs five times faster, so a speed must be divided by five to look the
// same: 50 a second is stored as 1000.
constexpr double perSecond = 100 / clockRate;
// Acceleration has time in it twice and is divided by the clock rate twice, which makes the factor
// 4.
constexpr double perSecondSquared = perSecond / clockRate;

// "200~50" is 200, give or take 50.
struct Varied {
    int mean = 0;
    int variance = 0;
};

// The factor applies to the variance as well: "200~50" with a factor of 0.5 gives 100 and 25.
// Without a "~" the variance is 0.
Varied variedOf(const std::string& text, double factor) {
    const std::vector<std::string> parts = split(text, '~');
    if (parts.size() > 2)
        throw Problem("expected value~variance, found '{}'", text);
    return {rounded(evaluate(parts.front()) * factor),
            parts.size() == 2 ? rounded(evaluate(parts.back()) * factor) : 0};
}

// Sources count angles clockwise and y downwards, as all other content does; the file does neither.
Varied anticlockwise(Varied angle) {
    // The variance reaches equally far to both sides, so only the mean changes its sign.
    return {-angle.mean, angle.variance};
}

// "20>0" goes from 20 at birth to 0 at death.
std::pair<std::string, std::string> endsOf(Line& line, std::string_view key, std::string_view fallback) {
    const std::vector<std::string> ends = split(line.take(key).value_or(std::string(fallback)), '>');
    if (ends.size() > 2)
        throw Problem("expected {}=start>finish", key);
    // A value without ">" is both the first and the last part, so it stays the same from birth to
    // death.
    return {ends.front(), ends.back()};
}

class ParticleWriter {
public:
    ParticleWriter(const Build& build, const Studio& studio, Line line)
        : m_build(build), m_studio(studio), m_line(std::move(line)) {}

    // Call this once for each writer, since it uses up the line and adds to the buffer. Moving a
    // call moves its numbers in the file.
    rt::Bytes write() {
        m_out.raw("PDD6");
        writeVaried(varied("speed", "0", perSecond));
        const Varied life = varied("life", "500", milliseconds);
        // The range is checked on the stored number, after scaling and rounding.
        inRange("a particle's life", life.mean, 1, INT32_MAX);
        writeVaried(life);
        writeSizes();
        writeSwirl();
        // The radii and the orbit speed are written here, but the flag derived from them belongs
        // further down, so it is kept until then.
        const bool orbits = writeOrbit();
        writeEmission();
        writeColors();
        const Pair spread = m_line.pair("spread", {});
        m_out.bigInt32(rounded(spread.x * length), rounded(spread.y * length));
        m_out.bigInt32(int{m_line.flag("additive")}, int{orbits}, int{m_line.flag("burst")});
        writeTexture();
        m_line.finish();
        return m_out.bytes();
    }

private:
    Varied varied(std::string_view key, std::string_view fallback, double factor) {
        return variedOf(m_line.take(key).value_or(std::string(fallback)), factor);
    }

    std::pair<Varied, Varied> variedEnds(std::string_view key, std::string_view fallback, double factor) {
        const auto [start, finish] = endsOf(m_line, key, fallback);
        return {variedOf(start, factor), variedOf(finish, factor)};
    }

    void writeVaried(Varied value) { m_out.bigInt32(value.mean, value.variance); }

    void writeSizes() {
        const auto [start, finish] = variedEnds("size", "16", length);
        const double tallness = m_line.number("tall", 100) / 100;
        // The two ends are not laid out alike: the variance comes first for the start and last for
        // the finish.
        m_out.bigInt32(start.variance, start.mean, finish.mean, finish.variance);
        // The heights follow from the widths already scaled: size=16 with tall=50 stores 1600 as
        // the width and 800 as the height.
        m_out.bigInt32(rounded(start.mean * tallness), rounded(finish.mean * tallness));
    }

    void writeSwirl() {
        const Varied outward = varied("outward", "0", perSecondSquared),
                     swirl = anticlockwise(varied("swirl", "0", perSecondSquared));
        // Both means come before both variances here, so writeVaried() would give the wrong order.
        m_out.bigInt32(outward.mean, swirl.mean, outward.variance, swirl.variance);
        const auto [start, finish] = variedEnds("rotate", "0", plain);
        // For the rotation the file has the finish before the start.
        writeVaried(finish);
        writeVaried(start);
    }

    bool writeOrbit() {
        const auto [start, finish] = variedEnds("radius", "0", length);
        writeVaried(start);
        m_out.bigInt32(0);
        writeVaried(finish);
        writeVaried(anticlockwise(varied("orbit", "0", perSecond)));
        // Only the means decide. A radius of "0~5" has a variance but does not count as an orbit.
        return start.mean != 0 || finish.mean != 0;
    }

    void writeEmission() {
        writeVaried(anticlockwise(varied("angle", "0~180", plain)));
        const Pair gravity = m_line.pair("gravity", {});
        // Only y is negated, because it runs downwards in the sources: a downward gravity of 100
        // is stored as -400.
        m_out.bigInt32(rounded(gravity.x * perSecondSquared), rounded(-gravity.y * perSecondSquared));
        m_out.bigInt32(inRange("the count", m_line.integer("count", usualParticles), 1, maxParticles));
        constexpr int endless = -100;
        const auto duration = m_line.take("duration");
        // An effect without a duration stores the marker in its place; a duration of 1000 ms is
        // stored as 500.
        m_out.bigInt32(duration ? rounded(evaluate(*duration) * milliseconds) : endless);
    }

    void writeColors() {
        const auto [startColor, finishColor] = endsOf(m_line, "color", "#fff");
        const auto [startAlpha, finishAlpha] = variedEnds("alpha", "100>0", plain);
        writeColor(startColor, startAlpha);
        writeColor(finishColor, finishAlpha);
    }

    void writeColor(const std::string& text, Varied alpha) {
        const std::vector<std::string> parts = split(text, '~');
        const auto [red, green, blue] = m_studio.palette.tint(parts.front());
        // One variance serves red, green and blue. It is written as given, in percent like the
        // tint itself.
        const int variance = parts.size() > 1 ? rounded(evaluate(parts.back())) : 0;
        m_out.bigInt32(red, green, blue, inRange("alpha", alpha.mean, 0, fullPercent));
        m_out.bigInt32(variance, variance, variance, alpha.variance);
    }

    // Several drawings stand side by side in square cells, each centred on its pivot.
    void writeTexture() {
        std::vector<Picture> cells;
        int half = 1;
        // Studio::picture() takes its options out of the line, so each drawing needs a fresh copy;
        // otherwise only the first would get the zoom or the colour swaps. After the loop m_line
        // lacks the options that the last drawing took.
        const Line whole = m_line;
        for (const std::string& name : split(Line(whole).requiredWord("the name of a drawing"), '|')) {
            cells.push_back(m_studio.picture(m_studio.drawing(name), m_line = whole));
            const Box box = renderCached(cells.back(), m_build.cache()).box;
            // The largest distance from the pivot to an edge, over the drawings so far. A box at
            // -10,-20 of 30 by 25 reaches 10, 20, 20 and 5, so half is 20. Starting from 1 keeps
            // the strip from having no size.
            half = std::max({half, -box.x, -box.y, box.x + box.width, box.y + box.height});
        }
        // The names were read from a copy, so the word must still be taken out of m_line before
        // finish() is called.
        m_line.word();
        const int count = static_cast<int>(cells.size());
        Picture strip{"", false, Box{0, 0, 2 * half * count, 2 * half}};
        // The centre of a cell is an odd multiple of half: with a half of 20 the second cell has
        // its pivot at 60,20.
        for (int cell = 0; cell < count; ++cell)
            strip.svg += fmt::format(R"svg(<g transform="translate({} {})">{}</g>)svg", (2 * cell + 1) * half, half,
                                     cells[cell].svg);
        // Frames per second are a speed too, so 10 of them are stored as 200.
        const int rate = rounded(m_line.number("fps", 0) * perSecond);
        const rt::Bytes png = renderCached(strip, m_build.cache()).toPng();
        constexpr int ownsTexture = 1;
        // The size of the image must come directly before its bytes.
        m_out.bigInt32(ownsTexture, int{count > 1}, count, rate, int{m_line.flag("shuffle")}, png.size());
        m_out.raw(png);
    }

    const Build& m_build;
    const Studio& m_studio;
    Line m_line;
    ByteWriter m_out;
};

// `like` names an effect further up in the same file.
std::vector<std::pair<std::string, Line>> readEffects(const fs::path& file) {
    std::vector<std::pair<std::string, Line>> effects;
    const Yaml document = Yaml::load(file);
    for (const auto& [name, text] : document.entries()) {
        Line line = Line::parse(text.text(), text.where());
        if (const auto like = line.take("like")) {
            // The model was completed when it was added, so effects can build on each other in a
            // chain.
            const auto model = std::ranges::find(effects, *like, [](const auto& effect) { return effect.first; });
            if (model == effects.end())
                fail(text.where(), "no effect '{}' stands above this one", *like);
            // The line becomes a copy of the model, and what stood in it before is then applied on
            // top, so that its own options win.
            const Line changes = std::exchange(line, model->second);
            line.amend(changes);
        }
        effects.emplace_back(name, std::move(line));
    }
    return effects;
}

} // namespace

void compileParticles(Build& build) {
    const Studio studio(build);
    std::vector<std::pair<std::string, Line>> effects;
    for (const fs::path& file : build.sources("particles", ".yaml"))
        std::ranges::move(readEffects(file), std::back_inserter(effects));
    // The names are defined in a plain loop, before the parallel work starts.
    for (const auto& [name, line] : effects)
        build.catalog().define(kind::particle, name, line.where);
    forEachInParallel(effects, [&](const auto& effect) {
        const rt::Bytes file =
            at(effect.second.where, [&] { return ParticleWriter(build, studio, effect.second).write(); });
        build.emit(fmt::format("res/Ani/{}.pdd", effect.first), file);
    });
}

} // namespace pack
