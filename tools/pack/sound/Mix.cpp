/*
 * Adds sounds up in two channels and brings the sum to a wanted loudness. `add` splits a sound by
 * its pan and writes it into both channels, going round the end of a loop. `master` belongs after
 * the last `add`: it filters and fades the channels in place, measures them, and scales both by
 * one gain, which keeps the stereo balance.
 */
#include "tools/pack/sound/Mix.h"

#include <cmath>
#include <numbers>

namespace pack {

namespace {

// The game adds many sounds up, and has no limiter.
constexpr double highestPeakDecibels = -6;
constexpr double edgeMs = 2;
constexpr double rumbleHz = 20;
constexpr double bassHz = 100;
constexpr double sliceMs = 25;
constexpr std::size_t slicesPerWindow = 8;

class HighPass {
public:
    explicit HighPass(double hz) : m_pull(static_cast<float>(2 * std::numbers::pi * hz / sampleRate)) {}

    float run(float sample) {
        // The offset keeps silence from decaying into denormal numbers, which are slow.
        constexpr float aboveDenormals = 1e-20f;
        m_low += (sample - m_low) * m_pull + aboveDenormals;
        return sample - m_low;
    }

private:
    float m_pull = 0;
    float m_low = 0;
};

// Gives the highest peak.
float clean(std::span<float> channel) {
    HighPass rumble(rumbleHz);
    float peak = 0;
    for (float& sample : channel) {
        sample = rumble.run(sample);
        peak = std::max(peak, std::abs(sample));
    }
    // The peak was taken before these fades, so it can be too high but not too low.
    const std::size_t edge = std::min(samplesIn(edgeMs), channel.size());
    for (std::size_t i = 0; i < edge; ++i) {
        const float fade = static_cast<float>(i) / static_cast<float>(edge);
        channel[i] *= fade;
        channel[channel.size() - 1 - i] *= fade;
    }
    return peak;
}

} // namespace

double gainOf(double decibels) {
    constexpr double tenfold = 10;
    constexpr double decibelsPerTenfold = 20;
    return std::pow(tenfold, decibels / decibelsPerTenfold);
}

double loudnessOf(const Samples& sound) {
    const std::size_t slice = samplesIn(sliceMs);
    HighPass ear(bassHz);
    std::array<double, slicesPerWindow> energies{};
    double window = 0;
    double loudest = 0;
    for (std::size_t start = 0; start < sound.size(); start += slice) {
        float energy = 0;
        for (const float sample : std::span(sound).subspan(start, std::min(slice, sound.size() - start))) {
            const float heard = ear.run(sample);
            energy += heard * heard;
        }
        // `energies` is a ring of the last 8 slices: the new slice replaces the one from 200 ms
        // ago, and the window changes by the difference.
        window += energy - std::exchange(energies[start / slice % slicesPerWindow], energy);
        loudest = std::max(loudest, window);
    }
    // Divides by a full window even if the sound is shorter, so a short click measures quieter
    // than a long tone of the same strength.
    return std::sqrt(loudest / static_cast<double>(slice * slicesPerWindow));
}

void Mix::add(const Samples& sound, std::size_t start, double gain, double pan) {
    // The squares of both gains add up to the same at any pan: 1 and 1 in the middle, 0 and 2 at
    // the far right. A pan beyond -1 or 1 would give the root of a negative number.
    addToChannel(m_left, sound, start, static_cast<float>(gain * std::sqrt(1 - pan)));
    addToChannel(m_right, sound, start, static_cast<float>(gain * std::sqrt(1 + pan)));
}

void Mix::addToChannel(Samples& channel, std::span<const float> sound, std::size_t start, float gain) const {
    if (!m_loops)
        channel.resize(std::max(channel.size(), start + sound.size()));
    // In a loop of 100 samples, a sound of 50 at 80 fills 80 to 99 and then 0 to 29. Without a
    // loop the channel has just grown to fit, and one round does.
    while (!sound.empty()) {
        start %= channel.size();
        const std::size_t count = std::min(sound.size(), channel.size() - start);
        float* target = channel.data() + start;
        for (const float sample : sound.first(count))
            *target++ += sample * gain;
        sound = sound.subspan(count);
        start += count;
    }
}

bool Mix::master(double decibels) {
    const double peak = std::max(clean(m_left), clean(m_right));
    const double loudness = std::max(loudnessOf(m_left), loudnessOf(m_right));
    if (!(loudness > 0))
        return false;
    // The smaller gain wins. For -22 decibels, a loudness of 0.1 asks for 0.79, but a peak of 0.9
    // allows only 0.56.
    const auto gain = static_cast<float>(std::min(gainOf(decibels) / loudness, gainOf(highestPeakDecibels) / peak));
    for (Samples* channel : {&m_left, &m_right}) {
        for (float& sample : *channel)
            sample *= gain;
    }
    return true;
}

} // namespace pack
