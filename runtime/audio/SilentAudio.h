#pragma once

#include "runtime/audio/Audio.h"

namespace rt {

// For machines without a sound device, scripted play and tests.
class SilentAudio : public Audio {
public:
    void preloadMusic(std::string_view) override {}
    void playMusic(std::string_view, bool) override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    void preloadEffect(std::string_view) override {}
    void unloadEffect(std::string_view) override {}
    void playEffect(std::string_view) override {}
    void setEffectVolume(float) override {}
    void pause() override {}
    void resume() override {}
    void shutDown() override {}
};

} // namespace rt
