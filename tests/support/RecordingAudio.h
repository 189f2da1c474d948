/*
 * Plays nothing and keeps the latest music, volumes and pause state in public fields, along with
 * the effects loaded and played, for a test to read.
 */
#pragma once

#include "runtime/audio/SilentAudio.h"

#include <set>
#include <string>
#include <vector>

namespace test {

// Keeps what a listener would notice.
class RecordingAudio final : public rt::SilentAudio {
public:
    void playMusic(std::string_view path, bool loop) override {
        music = path;
        musicLoops = loop;
    }
    // An empty path thus means no music; the loop flag keeps its last value.
    void stopMusic() override { music.clear(); }
    void setMusicVolume(float volume) override { musicVolume = volume; }

    // A set, so an effect preloaded twice is gone after one unload.
    void preloadEffect(std::string_view path) override { loadedEffects.emplace(path); }
    void unloadEffect(std::string_view path) override { loadedEffects.erase(std::string(path)); }
    // In order and with repeats, whether or not the effect was preloaded.
    void playEffect(std::string_view path) override { playedEffects.emplace_back(path); }
    void setEffectVolume(float volume) override { effectVolume = volume; }

    void pause() override { paused = true; }
    void resume() override { paused = false; }

    std::string music;
    bool musicLoops = false;
    float musicVolume = 1;
    std::set<std::string> loadedEffects;
    std::vector<std::string> playedEffects;
    float effectVolume = 1;
    bool paused = false;
};

} // namespace test
