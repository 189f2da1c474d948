/*
 * Renders one layer of a sound from its YAML settings. The constructor checks and stores them, and
 * `addTo` hands them to a fresh Playing, which holds all the state that changes while the layer
 * sounds, so one Layer can play many notes. Playing works in blocks: it tunes pitch, FM depth and
 * filters for a block, then takes each sample through oscillator, vowel, lowpass, highpass and
 * envelope. The result is added to what the buffer holds, so layers pile up into an instrument.
 */
#include "tools/pack/sound/Layer.h"

#include <cmath>
#include <numbers>
#include <random>

namespace pack {

namespace {

constexpr float turn = 2 * std::numbers::pi_v<float>;
constexpr double highestHz = 16000;
constexpr int semitonesPerOctave = 12;
constexpr int longestMs = 10000;
// An edge of no length would click.
constexpr int shortestEdgeMs = 1;
constexpr int usualAttackMs = 4;
constexpr int usualReleaseMs = 30;
// What is left of a sound after its decay time.
constexpr double decayedLevel = 0.01;
// Sweeps and envelopes move once in this many samples.
constexpr std::size_t blockSize = 32;
constexpr float flatDamping = std::numbers::sqrt2_v<float>;
constexpr float formantDamping = 0.2f;

using Formants = std::array<double, 2>;

Formants readVowel(const Yaml& node) {
    return node.choice<Formants>(
        {{"a", {760, 1200}}, {"e", {520, 1850}}, {"i", {310, 2200}}, {"o", {500, 860}}, {"u", {330, 720}}});
}

// A missing node gives an empty sweep, which the rest of the class takes as "not set". Stops must
// be above 0, because `valueAt` divides by them; the negated test refuses NaN too.
std::vector<double> readSweep(const Yaml& node) {
    std::vector<double> stops;
    for (const Yaml& stop : node ? node.oneOrMany() : Yaml::Items()) {
        if (!(stop.number() > 0 && stop.number() <= highestHz))
            fail(stop.where(), "expected a number above 0 and up to {}, found {}", highestHz, stop.text());
        stops.push_back(stop.number());
    }
    return stops;
}

double readMs(const Yaml& node, int least, int fallback) {
    return node ? node.integerIn(least, longestMs) : fallback;
}

// Moves by equal ratios, as the ear hears pitch: halfway from 200 to 800 is 200 * 4^0.5 = 400.
// `stops` must not be empty, or its size less one wraps around.
double valueAt(const std::vector<double>& stops, double progress) {
    const double place = progress * static_cast<double>(stops.size() - 1);
    const auto before = static_cast<std::size_t>(place);
    if (before + 1 >= stops.size())
        return stops.back();
    return stops[before] * std::pow(stops[before + 1] / stops[before], place - static_cast<double>(before));
}

// Rounds the jump of a saw or a square, which would otherwise alias.
float smoothedJump(float phase, float step) {
    // `step` is the phase that one sample covers, so only samples within a step of the jump
    // change. At phase 0 the raw saw is -1 and this gives -1; `sawAt` subtracts it and lands on 0,
    // the middle of the jump.
    if (phase < step)
        return -(1 - phase / step) * (1 - phase / step);
    const float before = (phase - 1) / step + 1;
    return before > 0 ? before * before : 0;
}

float fraction(float phase) {
    return phase - std::floor(phase);
}

// A two-pole state-variable filter, which stays stable while it sweeps.
class Filter {
public:
    struct Output {
        float low = 0;
        float band = 0;
        float high = 0;
    };

    void tune(double hz, float damping) {
        // The tangent makes the cutoff land on `hz` despite the sampling. It grows without bound
        // towards half the sample rate, hence the cap.
        m_warp = static_cast<float>(std::tan(std::numbers::pi * std::min(hz, highestHz) / sampleRate));
        m_feedback = damping + m_warp;
        m_scale = 1 / (1 + m_warp * m_feedback);
    }

    Output run(float input) {
        // Solved first, since it depends on the band and low outputs of this same sample. `m_band`
        // and `m_low` are the integrators' memories, not the outputs; `tune` leaves them alone, so
        // a sweep goes on without a break.
        const float high = (input - m_feedback * m_band - m_low) * m_scale;
        const float band = m_warp * high + m_band;
        const float low = m_warp * band + m_low;
        m_band = band + m_warp * high;
        m_low = low + m_warp * band;
        return {low, band, high};
    }

private:
    float m_warp = 0;
    float m_feedback = 0;
    float m_scale = 1;
    float m_band = 0;
    float m_low = 0;
};

} // namespace

// A layer while it sounds.
class Layer::Playing {
public:
    // Keeps a reference to `layer`, which must outlive this object. The layer's own `ms` wins over
    // `heldMs`, and the release comes on top of either.
    Playing(const Layer& layer, double noteHz, double heldMs, double pitch)
        : m_layer(layer), m_noteHz(noteHz), m_pitch(pitch), m_lifeMs(layer.m_ms.value_or(heldMs) + layer.m_release) {}

    std::size_t length() const { return samplesIn(m_lifeMs); }

    void addTo(std::span<float> out) {
        for (std::size_t start = 0; start < out.size(); start += blockSize) {
            const std::span<float> block = out.subspan(start, std::min(blockSize, out.size() - start));
            // The time at the block's end. The level glides there in a straight line from where
            // the last block left it, starting at 0.
            const double ms = static_cast<double>(start + block.size()) * msPerSecond / sampleRate;
            tune(ms);
            const float slope = (levelAt(ms) - m_level) / static_cast<float>(block.size());
            for (float& sample : block) {
                sample += filtered(oscillate()) * m_level;
                m_level += slope;
            }
        }
    }

private:
    static double swing(const Wobble& wobble, double ms) { return std::sin(turn * wobble.rate * ms / msPerSecond); }

    double decayAt(double ms) const {
        // Starts once the attack is over: an attack of 4 and a decay of 100 give 0.1 at 54 ms and
        // 0.01 at 104 ms.
        return m_layer.m_decay > 0 ? std::pow(decayedLevel, std::max(0.0, ms - m_layer.m_attack) / m_layer.m_decay) : 1;
    }

    float levelAt(double ms) const {
        const double edges =
            std::min(1.0, ms / m_layer.m_attack) * std::clamp((m_lifeMs - ms) / m_layer.m_release, 0.0, 1.0);
        const double tremolo = 1 - m_layer.m_tremolo.depth * (1 - swing(m_layer.m_tremolo, ms)) / 2;
        return static_cast<float>(m_layer.m_gain * edges * tremolo * std::lerp(m_layer.m_sustain, 1.0, decayAt(ms)));
    }

    void tune(double ms) {
        const double progress = std::min(1.0, ms / m_lifeMs);
        double hz = m_pitch * (m_layer.m_hz.empty() ? m_noteHz : valueAt(m_layer.m_hz, progress));
        if (!m_layer.m_ratio.empty())
            hz *= valueAt(m_layer.m_ratio, progress);
        // The depth counts semitones: 1 moves the pitch by a factor of up to 2^(1/12), about 1.06,
        // either way.
        hz *= std::exp2(m_layer.m_vibrato.depth * swing(m_layer.m_vibrato, ms) / semitonesPerOctave);
        m_step = static_cast<float>(std::min(hz, highestHz) / sampleRate);
        // A struck thing loses its overtones more slowly than its strength.
        m_fmDepth = static_cast<float>(m_layer.m_fm.depth * std::sqrt(decayAt(ms)));

        // A filter without stops stays untuned, and `filtered` skips it by the same test. Cutoffs
        // follow `pitch` but not the note.
        const auto follow = [&](Filter& filter, const Sweep& sweep, double scale, float damping) {
            if (!sweep.empty())
                filter.tune(valueAt(sweep, progress) * scale, damping);
        };
        follow(m_lowpass, m_layer.m_lowpass, m_pitch, flatDamping);
        follow(m_highpass, m_layer.m_highpass, m_pitch, flatDamping);
        // A throat shrinks far less than its voice rises.
        for (std::size_t i = 0; i < m_formants.size(); ++i)
            follow(m_formants[i], m_layer.m_formants[i], std::cbrt(m_pitch), formantDamping);
    }

    float oscillate() {
        m_phase = fraction(m_phase + m_step);
        switch (m_layer.m_wave) {
        // Only the sine calls `modulation`, so `fm` changes no other wave.
        case Wave::Sine: return std::sin(turn * m_phase + modulation());
        case Wave::Triangle: return 4 * std::abs(m_phase - 0.5f) - 1;
        case Wave::Saw: return sawAt(m_phase);
        case Wave::Square: return sawAt(m_phase) - sawAt(fraction(m_phase + 0.5f));
        case Wave::Noise:
            return static_cast<float>(m_random()) * (2.0f / static_cast<float>(std::minstd_rand::max())) - 1;
        }
        return 0;
    }

    float sawAt(float phase) const { return 2 * phase - 1 - smoothedJump(phase, m_step); }

    float modulation() {
        if (m_fmDepth == 0)
            return 0;
        // `rate` is a multiple of the layer's own frequency, and the depth is in radians.
        m_fmPhase = fraction(m_fmPhase + m_step * static_cast<float>(m_layer.m_fm.rate));
        return m_fmDepth * std::sin(turn * m_fmPhase);
    }

    float filtered(float sample) {
        // Both bands get the same input. Each peaks at 1 / damping, 5 times the input, so the last
        // factor brings the first back to 1 and the second to a half.
        if (!m_layer.m_formants[0].empty())
            sample = (m_formants[0].run(sample).band - m_formants[1].run(sample).band / 2) * formantDamping;
        if (!m_layer.m_lowpass.empty())
            sample = m_lowpass.run(sample).low;
        return m_layer.m_highpass.empty() ? sample : m_highpass.run(sample).high;
    }

    const Layer& m_layer;
    double m_noteHz = 0;
    double m_pitch = 1;
    double m_lifeMs = 0;
    float m_level = 0;
    float m_step = 0;
    float m_phase = 0;
    float m_fmPhase = 0;
    float m_fmDepth = 0;
    Filter m_lowpass;
    Filter m_highpass;
    std::array<Filter, 2> m_formants;
    std::minstd_rand m_random; // never seeded, so that every build gives the same noise
};

Layer::Layer(const Yaml& source) {
    source.allowKeys({"wave", "hz", "ratio", "lowpass", "highpass", "vowel", "fm", "vibrato", "tremolo", "gain", "at",
                      "ms", "attack", "decay", "sustain", "release", "level"});
    using enum Wave;
    m_wave = source["wave"].choice<Wave>(
        {{"sine", Sine}, {"triangle", Triangle}, {"saw", Saw}, {"square", Square}, {"noise", Noise}});
    m_hz = readSweep(source["hz"]);
    m_ratio = readSweep(source["ratio"]);
    m_lowpass = readSweep(source["lowpass"]);
    m_highpass = readSweep(source["highpass"]);
    // Vowels become two sweeps of equal length: `a` then `o` glides from 760 to 500 and from 1200
    // to 860.
    for (const Yaml& vowel : source["vowel"] ? source["vowel"].oneOrMany() : Yaml::Items()) {
        const auto [first, second] = readVowel(vowel);
        m_formants[0].push_back(first);
        m_formants[1].push_back(second);
    }
    m_fm = readWobble(source["fm"]);
    m_vibrato = readWobble(source["vibrato"]);
    m_tremolo = readWobble(source["tremolo"]);
    m_gain = source["gain"].numberOr(1);
    m_delay = readMs(source["at"], 0, 0);
    m_attack = readMs(source["attack"], shortestEdgeMs, usualAttackMs);
    m_decay = readMs(source["decay"], shortestEdgeMs, 0);
    m_sustain = source["sustain"].numberOr(0);
    m_release = readMs(source["release"], shortestEdgeMs, usualReleaseMs);
    // A decay without `sustain` dies out, so it sets the length: attack 4 and decay 200 give 204
    // ms, and then the release. Otherwise a layer without `ms` lasts as long as its note is held.
    if (source["ms"])
        m_ms = readMs(source["ms"], shortestEdgeMs, 0);
    else if (source["decay"] && !source["sustain"])
        m_ms = m_attack + m_decay;
}

Layer::Wobble Layer::readWobble(const Yaml& node) {
    if (!node)
        return {};
    if (node.items().size() != 2)
        fail(node.where(), "expected [rate, depth]");
    return {node.items()[0].number(), node.items()[1].number()};
}

void Layer::addTo(Samples& out, double noteHz, double heldMs, double pitch) const {
    Playing playing(*this, noteHz, heldMs, pitch);
    const std::size_t start = samplesIn(m_delay);
    // Only ever grows the buffer. This must come before the span is taken, since growing may move
    // the samples.
    out.resize(std::max(out.size(), start + playing.length()));
    playing.addTo(std::span(out).subspan(start, playing.length()));
}

} // namespace pack
