#include "runtime/audio/MixerAudio.h"

#include "runtime/storage/MemoryAssets.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace std::string_literals;

// Two minutes of 8-bit mono at 1 kHz, so that it outlasts the test.
std::string longWave() {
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
    audio->playEffect("long");
    audio->playMusic("long", false);
}

} // namespace
