/*
 * Runs the audio backend on SDL_mixer without needing a sound card: once on SDL's dummy driver,
 * reading playback state back from the mixer, and once on an ALSA setup that cannot open, reading
 * what reaches standard error. Each test sets SDL_AUDIODRIVER before openAudio, as the environment
 * outlives a test.
 */
#include "runtime/audio/MixerAudio.h"

#include "runtime/storage/MemoryAssets.h"

#include "tests/support/Paths.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace std::string_literals;

// Two minutes of 8-bit mono at 1 kHz, so that it outlasts the test.
std::string longWave() {
    // The s suffix keeps the zero bytes, at which a plain literal would end. The sizes are
    // little-endian: c0 d4 01 00 is 120,000 samples, and the RIFF size adds 36 bytes of header.
    return "RIFF\xe4\xd4\x01\0WAVEfmt \x10\0\0\0\x01\0\x01\0\xe8\x03\0\0\xe8\x03\0\0\x01\0\x08\0data\xc0\xd4\x01\0"s +
           std::string(120'000, '\x80');
}

TEST(MixerAudio, PlaysPausesAndFreesWhatItDecodesAndSkipsTheRest) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::MemoryAssets assets;
    assets.add("long", longWave());
    assets.add("damaged", "no sound at all");
    const auto audio = rt::openAudio(assets);

    for (const char* path : {"damaged", "missing", "long", "long"}) {
        audio->playEffect(path);
        audio->playMusic(path, true);
    }
    // The two effects from "long" take a channel each; music is not counted among the channels.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(Mix_PlayingMusic());

    audio->pause();
    EXPECT_TRUE(Mix_PausedMusic() && Mix_Paused(0));
    audio->resume();
    EXPECT_FALSE(Mix_PausedMusic() || Mix_Paused(0));

    audio->unloadEffect("long");
    audio->stopMusic();
    EXPECT_EQ(Mix_Playing(-1) + Mix_PlayingMusic(), 0);

    audio->shutDown();
    // Calls after shutDown must simply return, so getting past them is the check.
    audio->playEffect("long");
    audio->playMusic("long", false);
}

// What the program writes to the standard error while it runs.
std::string standardErrorOf(const std::function<void()>& run) {
    const test::TempDir folder;
    const std::string path = (folder.path() / "stderr").string();
    std::fflush(stderr);
    // Swapping the descriptor itself also catches what C libraries print. The copy keeps the old
    // target for restoring, and the flushes on either side keep buffered text on its own side.
    const int saved = dup(STDERR_FILENO);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Without a configuration, the sound library cannot open even its default device, and says so at length.
TEST(MixerAudio, WhatTheSoundLibraryComplainsOfGoesToTheLogAsInformation) {
    const test::TempDir folder;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ALSA reads it.
    std::ofstream(folder.path() / "alsa.conf").put('\n');
    setenv("ALSA_CONFIG_PATH", (folder.path() / "alsa.conf").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    rt::MemoryAssets assets;
    const std::string said = standardErrorOf([&] { rt::openAudio(assets)->shutDown(); });
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("ALSA lib")));
    EXPECT_THAT(said, testing::HasSubstr("No sound device"));
    EXPECT_THAT(said, testing::ContainsRegex("\\[info\\] Sound library, .*Unknown PCM default"));
}

} // namespace
