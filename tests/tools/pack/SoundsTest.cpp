#include "tests/tools/pack/PackTest.h"
#include "tools/pack/sound/Score.h"
#include "tools/pack/sound/Synthesiser.h"

#include <SDL_mixer.h>

#include <cmath>
#include <numeric>

namespace {

using namespace pack;
using testing::AllOf;
using testing::HasSubstr;

Yaml yaml(const std::string& text) {
    return Yaml::parse(text, "test.yaml");
}

Samples render(const std::string& sound) {
    return synthesise(yaml(sound), {{"beep", yaml("{wave: sine, release: 400}")}}).left();
}

float peakOf(std::span<const float> samples) {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return std::max(-lowest, highest);
}

TEST(PackScore, ReadsNotesAgainstTheBarsAndChords) {
    const std::pair<std::string, std::string> cases[] = {
        {"{steps: 1, bars: [1, 1], notes: A4 - . Bb3}", "69@0+2000 58@3000+1000"},
        {"{steps: 1, octave: 2, notes: 1 - 3 -}", "36@0+2000 40@2000+2000 33@4000+2000 36@6000+2000"},
        {"{steps: 1, bars: [2, 2], notes: c - - -}", "57@4000+4000 60@4000+4000 64@4000+4000"},
        {"{bars: [1, 1], notes: x x . . . . . .}", "60@0+600 60@600+400"},
    };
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
    int cycles = 0;
    for (int i = 1; i < sampleRate; ++i)
        cycles += sound[i - 1] < 0 && sound[i] >= 0;
    EXPECT_NEAR(cycles, 880, 1);
    EXPECT_NEAR(peakOf(sound), 0.1 * std::sqrt(2), 0.003);
}

TEST(PackSynthesiser, NoLayerClipsClicksOrDrifts) {
    for (const char* layer : {"wave: square, hz: [40, 9000], ms: 200", "wave: noise, attack: 1, decay: 5, release: 1",
                              "wave: saw, hz: 90, vowel: [i, u], lowpass: [16000, 20], ms: 300",
                              "wave: sine, hz: 200, fm: [1, 3], tremolo: [9, 1], ms: 300"}) {
        const Samples sound = render(fmt::format("{{loudness: -12, play: [{{{}}}]}}", layer));
        EXPECT_THAT(peakOf(sound), AllOf(testing::Gt(0.2), testing::Lt(0.51))) << layer;
        EXPECT_EQ(sound.front(), 0) << layer;
        EXPECT_EQ(sound.back(), 0) << layer;
        EXPECT_NEAR(std::reduce(sound.begin(), sound.end()) / sound.size(), 0, 0.005) << layer;
    }
}

TEST(PackSynthesiser, ALoopsLastNoteRingsOnIntoItsStart) {
    const Samples loop = render("{loop: 1, play: [{on: beep, steps: 1, notes: . . . A4}]}");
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
    EXPECT_EQ(output("res/Sound/7_1.mp3"), first);
    EXPECT_THAT(header("sounds.h"), AllOf(HasSubstr(R"(hey = "7.mp3")"), HasSubstr(R"(low = "low.mp3")")));

    fs::remove_all(options.cache);
    fs::remove_all(options.pack);
    ASSERT_EQ(compile(), "");
    EXPECT_EQ(output("res/Sound/7.mp3"), first);

    write("sounds/a.yaml", "instruments: {beep: {wave: saw}}");
    ASSERT_EQ(compile(), "");
    EXPECT_NE(output("res/Sound/7.mp3"), first);
}

TEST_F(PackSounds, TheMixerDecodesALoopWithoutAGap) {
    write("sounds/a.yaml", "sounds: {hum: {loop: 1, play: [{wave: sine, hz: 220, ms: 1990}]}}");
    ASSERT_EQ(compile(), "");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 1, 1024), 0);
    Mix_Chunk* chunk = Mix_LoadWAV((options.pack / "res/Sound/hum.mp3").c_str());
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->alen / sizeof(std::int16_t), samplesIn(2000));
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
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

} // namespace
