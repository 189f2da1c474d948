#pragma once

#include "tools/pack/sound/Layer.h"

namespace pack {

// A stereo recording in the making.
class Mix {
public:
    // What rings past the end of a loop sounds at its start. With a length of 0 the mix grows instead.
    explicit Mix(std::size_t loopLength) : m_left(loopLength), m_right(loopLength), m_loops(loopLength > 0) {}

    // `pan` runs from -1, left, to 1.
    void add(const Samples& sound, std::size_t start, double gain, double pan);
    // Removes DC, softens both ends, and sets the loudness as far as the peaks allow. False for silence.
    bool master(double decibels);

    const Samples& left() const { return m_left; }
    const Samples& right() const { return m_right; }

private:
    void addToChannel(Samples& channel, std::span<const float> sound, std::size_t start, float gain) const;

    Samples m_left;
    Samples m_right;
    bool m_loops = false;
};

// The RMS of the loudest fifth of a second, with deep bass counting less, as it does to the ear.
double loudnessOf(const Samples& sound);
double gainOf(double decibels);

} // namespace pack
