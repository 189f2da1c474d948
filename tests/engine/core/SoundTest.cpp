/*
 * Checks VXSound against a recording audio backend, which keeps the names, volumes and loaded
 * effects it is given. Time passes only through delayProc, so the guard against quick repeats can
 * be tested to the fraction of a second. Settings live in the runtime, which lets a second VXSound
 * stand for the next launch.
 */
#include "engine/core/VXSound.h"

#include "runtime/ContentMisses.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SoundTest : public testing::Test {
protected:
    SoundTest() {
        // The files are empty, as it is enough that they exist under the path VXSound builds.
        for (const char* name : {"hit.mp3", "coin.mp3", "theme.mp3"})
            runtime.assets.add(sound.getPath(name), "");
    }

    // Declared first, so that it exists before the sound and outlives it.
    test::TestRuntime runtime;
    test::RecordingAudio& audio = runtime.audio;
    VXSound sound;
};

TEST_F(SoundTest, AnEffectCannotRestartWithinHalfASecond) {
    sound.playEffect("hit.mp3");
    sound.delayProc(0.4f);
    sound.playEffect("hit.mp3");
    sound.playEffect("coin.mp3");
    // At 0.51 s hit.mp3 may play again, while coin.mp3, first played at 0.4 s, is 0.11 s old and
    // stays silent: each name has its own guard.
    sound.delayProc(0.11f);
    sound.playEffect("hit.mp3");
    sound.playEffect("coin.mp3");
    EXPECT_THAT(audio.playedEffects, ElementsAre("res/Sound/hit.mp3", "res/Sound/coin.mp3", "res/Sound/hit.mp3"));
}

TEST_F(SoundTest, EveryTapIsHeardOnceButtonsHaveASoundAndEffectsAreOn) {
    // No button sound is set yet, so this tap is silent and does not count as a content miss.
    sound.playButtonSound();
    sound.m_buttonSound = "hit.mp3";
    sound.setEffectVol(0);
    // Two taps at the same moment are both heard, and at volume 1 despite the 0 set above: buttons
    // bypass the guard of playEffect.
    sound.playButtonSound();
    sound.playButtonSound();
    EXPECT_EQ(audio.effectVolume, 1);
    sound.setEffect(false);
    sound.playButtonSound();
    EXPECT_THAT(audio.playedEffects, ElementsAre("res/Sound/hit.mp3", "res/Sound/hit.mp3"));
    EXPECT_EQ(rt::contentMisses().count(), 0u);
}

TEST_F(SoundTest, MissingEffectsAreMissesThatFillTheGuardAndLeaveAnEleventhUnguarded) {
    for (int missing = 0; missing < 10; ++missing)
        sound.playEffect(std::to_string(missing) + ".mp3");
    EXPECT_EQ(rt::contentMisses().count(), 10u);
    EXPECT_THAT(audio.loadedEffects, IsEmpty());

    // The ten absent names have used up the guard's places, so an eleventh name plays twice with
    // no time between.
    sound.playEffect("hit.mp3");
    sound.playEffect("hit.mp3");
    EXPECT_EQ(audio.playedEffects.size(), 2u);
}

TEST_F(SoundTest, SwitchesStartOnAndAreRemembered) {
    sound.init();
    EXPECT_TRUE(runtime.settings.getBool("MUSIC"));
    EXPECT_EQ(audio.musicVolume, 0.9f);
    sound.setEffect(false);

    VXSound nextLaunch;
    nextLaunch.init();
    EXPECT_TRUE(nextLaunch.m_musicOn);
    // Switched off in the earlier launch, the effect is loaded but not played.
    nextLaunch.playEffect("hit.mp3");
    EXPECT_THAT(audio.playedEffects, IsEmpty());
    EXPECT_THAT(audio.loadedEffects, ElementsAre("res/Sound/hit.mp3"));
    EXPECT_FALSE(nextLaunch.canPlay("hit.mp3"));
}

TEST_F(SoundTest, MusicRunsUnheardWhileOffAndKeepsItsNameWhenStopped) {
    sound.setMusic(false);
    sound.playMusic("theme.mp3", true);
    EXPECT_EQ(audio.musicVolume, 0);
    sound.stopMusic();
    EXPECT_EQ(audio.music, "");
    // The name outlives the stop, so it can be passed back in to start the same music.
    sound.playMusic(sound.m_musicName, true);
    EXPECT_EQ(audio.music, "res/Sound/theme.mp3");
    EXPECT_TRUE(audio.musicLoops);
}

TEST_F(SoundTest, FreedEffectsAreLoadedAgain) {
    sound.loadEffect("hit.mp3");
    sound.loadEffect("coin.mp3");
    sound.freeEffect("hit.mp3");
    EXPECT_THAT(audio.loadedEffects, ElementsAre("res/Sound/coin.mp3"));
    // Freeing must also forget that the effect was loaded, or this call would do nothing.
    sound.loadEffect("hit.mp3");
    EXPECT_EQ(audio.loadedEffects.size(), 2u);
    sound.freeAllEffect();
    EXPECT_THAT(audio.loadedEffects, IsEmpty());
    sound.loadEffect("coin.mp3");
    EXPECT_EQ(audio.loadedEffects.size(), 1u);
}

} // namespace
