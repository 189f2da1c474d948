#pragma once

#include "tools/pack/core/Yaml.h"

#include <array>
#include <optional>

namespace pack {

// The mixer's own rate, so that the game never resamples.
inline constexpr int sampleRate = 44100;
inline constexpr int msPerSecond = 1000;

using Samples = std::vector<float>;

inline std::size_t samplesIn(double ms) {
    return static_cast<std::size_t>(ms * sampleRate / msPerSecond + 0.5);
}

// One oscillator with its envelope and filters. An instrument is a few of them.
class Layer {
public:
    explicit Layer(const Yaml& source);

    // Plays a note that is held for `heldMs`. `pitch` scales the note and every fixed frequency.
    void addTo(Samples& out, double noteHz, double heldMs, double pitch) const;
    bool needsNote() const { return m_hz.empty() && m_wave != Wave::Noise; }
    bool endsByItself() const { return m_ms.has_value(); }

private:
    enum class Wave { Sine, Triangle, Saw, Square, Noise };
    // Evenly spaced stops over the layer's life, joined by steady growth.
    using Sweep = std::vector<double>;
    struct Wobble {
        double rate = 0;
        double depth = 0;
    };
    class Playing;

    static Wobble readWobble(const Yaml& node);

    Wave m_wave = Wave::Sine;
    Sweep m_hz;
    Sweep m_ratio;
    Sweep m_lowpass;
    Sweep m_highpass;
    std::array<Sweep, 2> m_formants;
    Wobble m_fm;
    Wobble m_vibrato;
    Wobble m_tremolo;
    double m_gain = 1;
    double m_delay = 0;
    double m_attack = 0;
    double m_decay = 0;
    double m_sustain = 0;
    double m_release = 0;
    std::optional<double> m_ms;
};

} // namespace pack
