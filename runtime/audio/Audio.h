#pragma once

#include <string_view>

namespace rt {

// One music and many overlapping effects, named by their paths in the content pack. Volumes run from 0 to 1.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void preloadMusic(std::string_view path) = 0;
    virtual void playMusic(std::string_view path, bool loop) = 0;
    // Stops the music and releases its data.
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(std::string_view path) = 0;
    virtual void unloadEffect(std::string_view path) = 0;
    virtual void playEffect(std::string_view path) = 0;
    virtual void setEffectVolume(float volume) = 0;

    // Both music and effects.
    virtual void pause() = 0;
    virtual void resume() = 0;

    // Closes the device; later calls do nothing.
    virtual void shutDown() = 0;
};

} // namespace rt
