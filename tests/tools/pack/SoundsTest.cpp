/*
 * Follows sounds from notation to finished files. The first tests check notes read from a score
 * and the samples synthesised from them, without touching the disk. The next ones compile small
 * sound files in a temporary folder and decode the result through SDL_mixer. The last measures
 * every file of the built content for peak, length and loudness.
 */
#include "tests/tools/pack/PackTest.h"
#include "tools/pack/sound/Score.h"
#include "tools/pack/sound/Synthesiser.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <ranges>

namespace {

using namespace pack;
using testing::AllOf;
using testing::HasSubstr;

// The name given here stands in for a file when a fault is reported.
Yaml yaml(const std::string& text) {
    return Yaml::parse(text, "test.yaml");
}

// Makes an instrument 'beep' available to the sound, a sine that rings for 400 ms after its note.
// Checks look at the left channel alone.
Samples render(const std::string& sound) {
    return synthesise(yaml(sound), {{"beep", yaml("{wave: sine, release: 400}")}}).left();
}

// Looks at both directions, since a wave may swing further below zero than above. The samples must
// not be empty.
float peakOf(std::span<const float> samples) {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return std::max(-lowest, highest);
}

// The game's decoder, opened for samples of one format.
class Decoder {
public:
    // The dummy driver has to be chosen before audio is opened, so the tests run on machines
    // without a sound device. Failure to open is kept for isOpen(), which tests assert before
    // loading.
    Decoder(SDL_AudioFormat format, int channels) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_open = Mix_OpenAudio(sampleRate, format, channels, bufferSamples) == 0;
    }
    // Chunks have to be freed before the mixer is closed, so declare the decoder ahead of them;
    // locals are destroyed in reverse order.
    ~Decoder() {
        if (m_open)
            Mix_CloseAudio();
        Mix_Quit();
    }
    // A copy would close the mixer a second time.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool isOpen() const { return m_open; }
    // Converts the file to the format and channels that the mixer was opened with. The result is
    // null if the file cannot be read.
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> load(const fs::path& file) const {
        return {Mix_LoadWAV(file.c_str()), Mix_FreeChunk};
    }

private:
    static constexpr int bufferSamples = 1024;
    bool m_open = false;
};

TEST(PackScore, ReadsNotesAgainstTheBarsAndChords) {
    const std::pair<std::string, std::string> cases[] = {
        {"{steps: 1, bars: [1, 1], notes: A4 - . Bb3}", "69@0+2000 58@3000+1000"},
        {"{steps: 1, octave: 2, notes: 1 - 3 -}", "36@0+2000 40@2000+2000 33@4000+2000 36@6000+2000"},
        {"{steps: 1, bars: [2, 2], notes: c - - -}", "57@4000+4000 60@4000+4000 64@4000+4000"},
        {"{bars: [1, 1], notes: x x . . . . . .}", "60@0+600 60@600+400"},
    };
    // At tempo 60 a beat takes 1000 ms and a bar 4000. Notes are written as key, start and held
    // time: A4 is 69, and the dash holds it for a second step. Degrees 1 and 3 follow the chord of
    // their bar, 36 and 40 under C, then 33 and 36 under A minor. Swing 20 splits a beat into 600
    // and 400 ms instead of 500 each.
    const Score score(yaml("{tempo: 60, swing: 20, loop: 2, chords: C Am}"));
    for (const auto& [part, expected] : cases) {
        std::vector<std::string> notes;
        for (const Note& note : score.notesOf(yaml(part)))
            notes.push_back(fmt::format("{}@{:.0f}+{:.0f}", note.key, note.startMs, note.heldMs));
        EXPECT_EQ(fmt::format("{}", fmt::join(notes, " ")), expected) << part;
    }
}

TEST(PackSynthesiser, PlaysInTuneAtTheLoudnessAskedFor) {
    const Samples sound = render("{loudness: -20, pitch: 200, tempo: 30, play: [{on: beep, notes: A4}]}");
    // Counts upward crossings of zero within the first second, one for each cycle. Pitch 200
    // doubles the 440 Hz of A4 to 880, and the slow tempo makes the note last that whole second.
    int cycles = 0;
    for (int i = 1; i < sampleRate; ++i)
        cycles += sound[i - 1] < 0 && sound[i] >= 0;
    EXPECT_NEAR(cycles, 880, 1);
    // Loudness is an effective value: -20 dB is 0.1, and a sine peaks at the square root of 2
    // times that, about 0.141.
    EXPECT_NEAR(peakOf(sound), 0.1 * std::sqrt(2), 0.003);
}

TEST(PackSynthesiser, NoLayerClipsClicksOrDrifts) {
    for (const char* layer : {"wave: square, hz: [40, 9000], ms: 200", "wave: noise, attack: 1, decay: 5, release: 1",
                              "wave: saw, hz: 90, vowel: [i, u], lowpass: [16000, 20], ms: 300",
                              "wave: sine, hz: 200, fm: [1, 3], tremolo: [9, 1], ms: 300"}) {
        // The tripled braces give one literal brace around the inserted layer.
        const Samples sound = render(fmt::format("{{loudness: -12, play: [{{{}}}]}}", layer));
        // The upper bound is just above 0.501, which is 6 dB below full scale. A sound that starts
        // or ends away from 0 would click, and a mean away from 0 would be a constant offset.
        EXPECT_THAT(peakOf(sound), AllOf(testing::Gt(0.2), testing::Lt(0.51))) << layer;
        EXPECT_EQ(sound.front(), 0) << layer;
        EXPECT_EQ(sound.back(), 0) << layer;
        EXPECT_NEAR(std::reduce(sound.begin(), sound.end()) / sound.size(), 0, 0.005) << layer;
    }
}

TEST(PackSynthesiser, ALoopsLastNoteRingsOnIntoItsStart) {
    const Samples loop = render("{loop: 1, play: [{on: beep, steps: 1, notes: . . . A4}]}");
    // The bar takes 2000 ms and the note fills its last quarter, so the 400 ms of ringing fall on
    // the start of the loop. From 600 to 1400 ms nothing sounds.
    EXPECT_GT(peakOf(std::span(loop).first(samplesIn(100))), 0.05);
    EXPECT_LT(peakOf(std::span(loop).subspan(samplesIn(600), samplesIn(800))), 0.001);
}

using PackSounds = test::PackTest;

TEST_F(PackSounds, FilesAreNamedForTheGameAndFollowTheirInstruments) {
    write("sounds/b.yaml",
          "sounds: {7 hey: {voice: true, play: [{on: beep, notes: A4}]}, low: {like: hey, pitch: 50}}");
    write("sounds/a.yaml", "instruments: {beep: {wave: noise}}");
    ASSERT_EQ(compile(), "");
    const Bytes first = output("res/Sound/7.mp3");
    // The sound marked as a voice is written under two names with the same bytes. The one without
    // a number is named after itself.
    EXPECT_EQ(output("res/Sound/7_1.mp3"), first);
    EXPECT_THAT(header("sounds.h"), AllOf(HasSubstr(R"(hey = "7.mp3")"), HasSubstr(R"(low = "low.mp3")")));

    // Both folders must go, or the old result would be reused. Even an instrument made of noise
    // has to come out byte for byte the same.
    fs::remove_all(options.cache);
    fs::remove_all(options.pack);
    ASSERT_EQ(compile(), "");
    EXPECT_EQ(output("res/Sound/7.mp3"), first);

    // Changes the instrument's file and not the one with the sounds. The sound must still be made
    // anew, so the cache has to take instruments into account.
    write("sounds/a.yaml", "instruments: {beep: {wave: saw}}");
    ASSERT_EQ(compile(), "");
    EXPECT_NE(output("res/Sound/7.mp3"), first);
}

TEST_F(PackSounds, TheMixerDecodesALoopWithoutAGap) {
    write("sounds/a.yaml", "sounds: {hum: {loop: 1, play: [{wave: sine, hz: 220, ms: 1990}]}}");
    ASSERT_EQ(compile(), "");
    const Decoder decoder(AUDIO_S16SYS, 1);
    ASSERT_TRUE(decoder.isOpen());
    const auto chunk = decoder.load(options.pack / "res/Sound/hum.mp3");
    ASSERT_NE(chunk, nullptr);
    // The length is counted in bytes, two for each mono sample. MP3 encoding pads a sound at its
    // ends; any padding left would make the file longer than its bar of 2000 ms and be heard as a
    // gap on each round.
    EXPECT_EQ(chunk->alen / sizeof(std::int16_t), samplesIn(2000));
}

TEST_F(PackSounds, FaultsAreRefusedWithTheirPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"a: {play: [{on: tuba, notes: C4}]}", "unknown instrument 'tuba'"},
        {"a: {play: [{on: beep, notes: H4}]}", "found 'H4'"},
        {"a: {play: [{on: beep, steps: 1, notes: x x x x | x x x}]}", "bar 2 has 3 steps instead of 4"},
        {"a: {play: [{on: beep, notes: 1 5}]}", "needs the sound to have chords"},
        {"a: {chords: C Gx}", "unknown chord 'Gx'"},
        {"a: {play: [{on: beep, notes: . .}]}", "makes no sound"},
        {"a: {play: [{wave: sine, decay: 50}]}", "'hz' unless it is noise"},
        {"a: {play: [{wave: sine, hz: [90, 0], decay: 50}]}", "above 0"},
        {"a: {like: b}", "no sound 'b'"},
        {"a: {}", "plays nothing"},
        {"5 a: {}, 5 b: {}", "already defined"},
    };
    for (const auto& [sounds, fault] : cases) {
        write("sounds/a.yaml", "instruments: {beep: {wave: sine}}\nsounds: {" + sounds + "}");
        EXPECT_THAT(compile(), AllOf(HasSubstr("a.yaml:2:"), HasSubstr(fault))) << sounds;
    }
}

struct Heard {
    float peak = 0;
    double loudnessDecibels = 0;
    double seconds = 0;
};

// Plain loops, for this runs unoptimised over many minutes of sound.
Heard hear(const Mix_Chunk& stereo) {
    // Expects floats with left and right alternating, as a decoder opened for AUDIO_F32SYS and two
    // channels gives them. Eight bytes therefore make one frame.
    const auto* sample = reinterpret_cast<const float*>(stereo.abuf);
    const std::size_t frames = stereo.alen / sizeof(float) / 2;
    Samples left(frames), right(frames);
    float peak = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = *sample++;
        right[i] = *sample++;
        peak = std::fmax(peak, std::fmax(std::fabs(left[i]), std::fabs(right[i])));
    }
    // The louder channel counts. A silent file gives minus infinity.
    return {peak, 20 * std::log10(std::max(loudnessOf(left), loudnessOf(right))),
            static_cast<double>(frames) / sampleRate};
}

// Takes a copy because it reorders the values. With an even number it gives the upper of the two
// middle ones: of four values, the third smallest. The list must not be empty.
double medianOf(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
}

// The game plays every file at one volume, so the files themselves are levelled: a loop within a decibel of the
// other loops, an effect within half the span from a hit heard thousands of times to a boss's roar.
TEST(PackContentSounds, AreLevelledAlikeAndNeverClip) {
    // The compiler leaves 6 dB for the game to add sounds up in, of which the encoder may take a little.
    constexpr double highestPeakDecibels = -5;
    constexpr double shortestLoopSeconds = 30;
    struct Kind {
        // The distance allowed to either side of the median, not the whole range.
        double spreadDecibels = 0;
        std::map<std::string, double> loudness;
    };
    Kind music{.spreadDecibels = 1};
    // The sources keep to six decibels, with the softest and loudest right on the line; half of one more is for
    // measuring.
    Kind effects{.spreadDecibels = 6.5};

    // Float samples keep peaks above full scale, which 16-bit samples would cut off and so hide
    // from the check.
    const Decoder decoder(AUDIO_F32SYS, 2);
    ASSERT_TRUE(decoder.isOpen());
    for (const auto& entry : fs::directory_iterator(test::packDir() / "res/Sound")) {
        const std::string name = entry.path().stem().string();
        const auto chunk = decoder.load(entry.path());
        ASSERT_NE(chunk, nullptr) << name;
        const Heard heard = hear(*chunk);
        // -5 dB corresponds to a peak of about 0.56.
        EXPECT_LT(heard.peak, gainOf(highestPeakDecibels)) << name;
        // As the game names its music.
        const bool loops = name == "title" || name.starts_with("bg");
        if (loops) {
            EXPECT_GE(heard.seconds, shortestLoopSeconds) << name;
        }
        (loops ? music : effects).loudness.emplace(name, heard.loudnessDecibels);
    }
    for (const Kind* kind : {&music, &effects}) {
        // Without files there is no median to take, and the test would otherwise pass without
        // having measured anything.
        ASSERT_FALSE(kind->loudness.empty());
        const auto levels = std::views::values(kind->loudness);
        const double median = medianOf({levels.begin(), levels.end()});
        for (const auto& [name, loudness] : kind->loudness)
            EXPECT_NEAR(loudness, median, kind->spreadDecibels) << name;
    }
}

} // namespace
