#pragma once

#include "tools/pack/core/Yaml.h"

namespace pack {

struct Note {
    double startMs = 0;
    double heldMs = 0;
    // In semitones; middle C is 60.
    int key = 0;
    double strength = 1;
};

// A sound's tempo, bars and chords, against which its parts are read.
class Score {
public:
    explicit Score(const Yaml& sound);

    // How long one round of a loop is; 0 for a sound that plays once.
    double loopMs() const;
    double beatMs() const { return m_beatMs; }
    std::vector<Note> notesOf(const Yaml& part) const;

private:
    struct Chord {
        int root = 0;
        // In semitones above the root: root, third, fifth, and perhaps a seventh.
        std::vector<int> tones;
    };

    static Chord readChord(std::string_view name, const Location& where);
    double msAt(int step, int stepsPerBeat) const;
    std::vector<int> keysOf(const std::string& word, int bar, const Yaml& part) const;

    double m_beatMs = 0;
    double m_swing = 0;
    int m_bars = 0;
    std::vector<Chord> m_chords;
};

double frequencyOf(int key);

} // namespace pack
