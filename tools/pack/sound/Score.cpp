/*
 * Reads the musical side of a sound: tempo, swing, loop length and chords once, then the notes of
 * each part against them. `notesOf` lays a part's words out over its bars, `keysOf` turns a word
 * into keys with the chord of that bar, and `msAt` turns steps into swung time. Nothing changes
 * after the constructor, so parts can be read in any order.
 */
#include "tools/pack/sound/Score.h"

#include "tools/pack/core/Text.h"

#include <cmath>
#include <map>
#include <sstream>

namespace pack {

namespace {

constexpr int octave = 12;
constexpr int concertA = 69;
constexpr double concertHz = 440;
constexpr int beatsPerBar = 4;
constexpr int usualTempo = 120;
constexpr double msPerMinute = 60000.0;
constexpr int slowestTempo = 30;
constexpr int fastestTempo = 1000;
constexpr int mostSwingPercent = 50;
constexpr double wholePercent = 100.0;
constexpr int longestLoopBars = 128;
constexpr int usualSteps = 2;
constexpr int usualOctave = 4;
constexpr double softStrength = 0.5;
// Roots from G upwards lie below C, so that a bass line stays in its range.
constexpr int highestRoot = 6;

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

// Takes "C", "F#" or "Bb" off the front of `word`, and gives its semitones above C.
std::optional<int> takePitch(std::string_view& word) {
    // The place in the string is the semitone: C is at 0, E at 4, F at 5, B at 11. `word` must not
    // be empty, and is left as it was if no letter matches.
    const std::size_t letter = std::string_view("C D EF G A B").find(word.front());
    if (letter == word.npos)
        return std::nullopt;
    word.remove_prefix(1);
    // A sharp gives 1, a flat -1, and neither 0. "Cb" therefore ends at -1 and "B#" at 12.
    const int accidental = word.starts_with('#') - word.starts_with('b');
    word.remove_prefix(std::abs(accidental));
    return static_cast<int>(letter) + accidental;
}

std::vector<std::string> readSteps(const Yaml& notes, int stepsPerBar) {
    std::vector<std::string> steps;
    const std::vector<std::string> bars = split(notes.text(), '|');
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const std::vector<std::string> words = wordsOf(bars[bar]);
        // A pattern without a `|` may have any number of steps. As soon as there are several bars,
        // each must be full, or all later ones would shift.
        if (words.empty() || (bars.size() > 1 && std::ssize(words) != stepsPerBar))
            fail(notes.where(), "bar {} has {} steps instead of {}", bar + 1, words.size(), stepsPerBar);
        steps.insert(steps.end(), words.begin(), words.end());
    }
    return steps;
}

// The first bar, from 0, and the one after the last.
std::pair<int, int> readBars(const Yaml& node, int count) {
    if (!node)
        return {0, count};
    if (node.items().size() != 2)
        fail(node.where(), "expected [first bar, last bar]");
    // Bars are written from 1 with the last one included: [2, 4] becomes {1, 4}.
    const int first = node.items()[0].integerIn(1, count);
    return {first - 1, node.items()[1].integerIn(first, count)};
}

} // namespace

double frequencyOf(int key) {
    // Key 81, an octave above 69, gives 880.
    return concertHz * std::exp2(static_cast<double>(key - concertA) / octave);
}

Score::Score(const Yaml& sound)
    : m_beatMs(msPerMinute / (sound["tempo"] ? sound["tempo"].integerIn(slowestTempo, fastestTempo) : usualTempo)),
      m_swing(sound["swing"] ? sound["swing"].integerIn(0, mostSwingPercent) / wholePercent : 0),
      m_bars(sound["loop"] ? sound["loop"].integerIn(1, longestLoopBars) : 0) {
    for (const std::string& name : wordsOf(sound["chords"].textOr("")))
        m_chords.push_back(readChord(name, sound["chords"].where()));
}

Score::Chord Score::readChord(std::string_view name, const Location& where) {
    static const std::map<std::string_view, std::vector<int>> kinds{
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},   {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}}, {"sus", {0, 5, 7}},
    };
    // `takePitch` eats the root and leaves the kind: "F#m7" becomes root 6 and "m7". A plain major
    // chord leaves an empty kind.
    std::string_view kind = name;
    const std::optional<int> root = takePitch(kind);
    if (!root || !kinds.contains(kind))
        fail(where, "unknown chord '{}'", name);
    return {*root, kinds.at(kind)};
}

double Score::loopMs() const {
    return m_bars * beatsPerBar * m_beatMs;
}

std::vector<Note> Score::notesOf(const Yaml& part) const {
    const int stepsPerBeat = part["steps"] ? part["steps"].integerIn(1, 16) : usualSteps;
    const int stepsPerBar = stepsPerBeat * beatsPerBar;
    const std::vector<std::string> steps = readSteps(part["notes"], stepsPerBar);
    const auto [firstBar, endBar] = readBars(part["bars"], m_bars);
    const int first = firstBar * stepsPerBar;
    // A loop repeats the steps until the part's last bar ends; a sound that plays once goes
    // through them a single time.
    const int end = m_bars > 0 ? endBar * stepsPerBar : static_cast<int>(steps.size());
    // Counts from the part's first step, so a part that enters in bar 3 starts with its first
    // word.
    const auto wordAt = [&](int step) -> const std::string& { return steps[(step - first) % steps.size()]; };

    std::vector<Note> notes;
    // Each round takes a word and the dashes after it: "1 - - 3" holds the first note for three
    // steps. A hold may run on into the pattern's next repeat, but not past `end`. A dash at the
    // very start has nothing to hold, and `keysOf` refuses it.
    for (int step = first, next = first; step < end; step = next) {
        do
            ++next;
        while (next < end && wordAt(next) == "-");
        const std::vector<int> keys = keysOf(wordAt(step), step / stepsPerBar, part);
        const double start = msAt(step, stepsPerBeat);
        // A chord is as loud as one note.
        for (const int key : keys)
            notes.push_back({start, msAt(next, stepsPerBeat) - start, key,
                             (wordAt(step) == "o" ? softStrength : 1) / std::sqrt(keys.size())});
    }
    return notes;
}

double Score::msAt(int step, int stepsPerBeat) const {
    const double withinBeat = static_cast<double>(step % stepsPerBeat) / stepsPerBeat;
    const int beat = step / stepsPerBeat;
    // Swing delays the middle of a beat most and leaves the beats in place: at 0.5, a step halfway
    // through moves to 0.75. Up to that limit, steps stay in order.
    return (beat + withinBeat + m_swing * std::min(withinBeat, 1 - withinBeat)) * m_beatMs;
}

std::vector<int> Score::keysOf(const std::string& word, int bar, const Yaml& part) const {
    const Location where = part["notes"].where();
    // Octave 4 gives 60, middle C.
    const int base = (part["octave"].integerOr(usualOctave) + 1) * octave;
    if (word == ".")
        return {};
    if (word == "x" || word == "o")
        return {base};
    std::string_view rest = word;
    // "F#4" gives 6 + 5 * 12 = 66. The octave is a single digit, and the part's own `octave` plays
    // no role here.
    if (const std::optional<int> pitch = takePitch(rest); pitch && rest.size() == 1 && parseNumber<int>(rest))
        return {*pitch + (*parseNumber<int>(rest) + 1) * octave};

    if (word.size() != 1 || std::string_view("1358c").find(word) == word.npos)
        fail(where, "expected a note such as F#4, or one of 1 3 5 8 c x o - . but found '{}'", word);
    if (m_chords.empty())
        fail(where, "'{}' needs the sound to have chords", word);
    // One chord lasts one bar, and the list starts over at its end. `bar` counts from the start of
    // the sound, so all parts agree on the chord.
    const auto& [root, tones] = m_chords[bar % m_chords.size()];
    if (word != "c") {
        // Each kind of chord has at least three tones, so these places exist. With base 60, the
        // "3" of Am is 60 + 9 - 12 + 3 = 60.
        const int above = word == "8" ? octave : tones[std::string_view("135").find(word)];
        return {base + root - (root > highestRoot ? octave : 0) + above};
    }
    // Kept within one octave, chords move by small steps.
    std::vector<int> keys;
    // Folds each tone into the range from `base` - 6 to `base` + 5. With base 60, C major gives
    // 60, 64 and 55 instead of 67.
    for (const int tone : tones)
        keys.push_back(base - highestRoot + (root + tone + highestRoot) % octave);
    return keys;
}

} // namespace pack
