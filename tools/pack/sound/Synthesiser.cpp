/*
 * Builds a whole sound from the lines under `play`. A line with `on` is a part, whose notes an
 * instrument plays; any other line is itself a layer that sounds once. Each line is rendered and
 * measured before it goes into the mix, and the mix is mastered after the last one. `inputsOf`
 * walks the same lines to name everything that the result depends on, so a setting read from
 * elsewhere has to be added there too.
 */
#include "tools/pack/sound/Synthesiser.h"

#include "tools/pack/sound/Score.h"

#include <cmath>

namespace pack {

namespace {

constexpr int usualLoudness = -22;
constexpr int quietestLoudness = -60;
constexpr int loudestLoudness = -12;
constexpr double wholePercent = 100.0;
constexpr double echoBeats = 0.75;
constexpr double echoPan = 0.7;
constexpr int echoCount = 2;

// The reference points into `instruments`, which must outlive it.
const Yaml& instrumentOf(const Yaml& part, const Instruments& instruments) {
    const Yaml name = part["on"];
    const auto found = instruments.find(name.text());
    if (found == instruments.end())
        fail(name.where(), "unknown instrument '{}'", name.text());
    return found->second;
}

double percent(const Yaml& node, int least, int most, int fallback) {
    return (node ? node.integerIn(least, most) : fallback) / wholePercent;
}

// Levels are measured, so a line's `level` holds however much its filters take away.
double gainFor(const Yaml& line, double loudness) {
    // Stops silence before it is divided by.
    if (!(loudness > 0))
        fail(line.where(), "this line makes no sound");
    // A line measured at 0.05 with a level of -6 gets 0.5 / 0.05, about 10. Only the differences
    // between lines last, as mastering scales the sum.
    return gainOf(line["level"].numberOr(0)) / loudness;
}

void playLayer(Mix& mix, const Yaml& line, double pitch) {
    const Layer layer(line);
    // There is no note here: the layer gets a frequency and a held time of 0, so it must bring its
    // own.
    if (layer.needsNote() || !layer.endsByItself())
        fail(line.where(), "a layer outside an instrument needs 'ms' or 'decay', and 'hz' unless it is noise");
    Samples sound;
    layer.addTo(sound, 0, 0, pitch);
    mix.add(sound, 0, gainFor(line, loudnessOf(sound)), 0);
}

// An instrument that renders each of its notes once, however often it is played.
class Sampler {
public:
    Sampler(const Yaml& instrument, double pitch) : m_pitch(pitch) {
        for (const Yaml& layer : instrument.oneOrMany())
            m_layers.emplace_back(layer);
    }

    const Samples& play(const Note& note) {
        // If all layers end by themselves, the held time changes nothing, and notes of any length
        // share one entry. Otherwise whole milliseconds keep tiny rounding differences from
        // causing new renderings.
        const long heldMs = std::ranges::all_of(m_layers, &Layer::endsByItself) ? 0 : std::lround(note.heldMs);
        // A map doesn't move its entries, so samples handed out earlier stay valid as more notes
        // come in.
        const auto [entry, isNew] = m_notes.try_emplace({note.key, heldMs});
        if (isNew) {
            for (const Layer& layer : m_layers)
                layer.addTo(entry->second, frequencyOf(note.key), static_cast<double>(heldMs), m_pitch);
            m_loudest = std::max(m_loudest, loudnessOf(entry->second));
        }
        return entry->second;
    }

    double loudest() const { return m_loudest; }

private:
    std::vector<Layer> m_layers;
    std::map<std::pair<int, long>, Samples> m_notes;
    double m_pitch = 1;
    double m_loudest = 0;
};

// Takes the sampler by value: its loudest note must come from this part alone.
void playPart(Mix& mix, const Yaml& part, const Score& score, Sampler sampler) {
    part.allowKeys({"on", "notes", "steps", "octave", "bars", "level", "pan", "echo"});
    const std::vector<Note> notes = score.notesOf(part);
    // The gain depends on the loudest note, so all are rendered before any is mixed. The second
    // loop finds them ready.
    for (const Note& note : notes)
        sampler.play(note);
    const double gain = gainFor(part, sampler.loudest());
    const double pan = percent(part["pan"], -100, 100, 0);
    const double echo = percent(part["echo"], 0, 100, 0);
    for (const Note& note : notes) {
        const Samples& sound = sampler.play(note);
        mix.add(sound, samplesIn(note.startMs), gain * note.strength, pan);
        // At tempo 120 and an echo of 50, repeats come after 375 ms on the left at half strength,
        // and after 750 ms on the right at a quarter.
        for (int repeat = 1; echo > 0 && repeat <= echoCount; ++repeat)
            mix.add(sound, samplesIn(note.startMs + repeat * echoBeats * score.beatMs()),
                    gain * note.strength * std::pow(echo, repeat), repeat % 2 == 0 ? echoPan : -echoPan);
    }
}

} // namespace

Mix synthesise(const Yaml& sound, const Instruments& instruments) {
    const Score score(sound);
    const double pitch = percent(sound["pitch"], 10, 1000, 100);
    // The length is 0 without a loop, and the mix then grows as lines are added.
    Mix mix(samplesIn(score.loopMs()));
    for (const Yaml lines = sound["play"]; const Yaml& line : lines.items()) {
        if (line["on"])
            playPart(mix, line, score, Sampler(instrumentOf(line, instruments), pitch));
        else
            playLayer(mix, line, pitch);
    }
    if (!mix.master(sound["loudness"] ? sound["loudness"].integerIn(quietestLoudness, loudestLoudness) : usualLoudness))
        fail(sound.where(), "this sound plays nothing");
    return mix;
}

std::string inputsOf(const Yaml& sound, const Instruments& instruments) {
    std::string inputs = sound.canonical();
    for (const Yaml lines = sound["play"]; const Yaml& line : lines.items()) {
        // Only instruments that the sound plays count, so a change to another one doesn't render
        // it again.
        if (line["on"])
            inputs += instrumentOf(line, instruments).canonical();
    }
    return inputs;
}

} // namespace pack
