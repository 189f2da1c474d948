#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The game's one front to music and sound effects. Names include their extension. Frame thread only.
class VXSound {
public:
    static VXSound* Instance();

    // Reads the player's two switches from the settings.
    void init();
    void setMusic(bool on);
    void setEffect(bool on);

    // Plays the effect once, unless it was started within the last half second.
    void playEffect(std::string_view name);
    void playButtonSound();
    // False when there is no such file.
    bool loadEffect(std::string_view name);
    void freeEffect(std::string_view name);
    void freeAllEffect();

    // Whether the effect may start now. A yes blocks the name for half a second.
    bool canPlay(std::string_view name);
    // Counts those half seconds down; called first in every frame.
    void delayProc(float deltaTime);

    void loadMusic(std::string_view name);
    // Starts even while music is switched off, so that switching it on is heard at once.
    void playMusic(std::string_view name, bool loop);
    void stopMusic();
    void freeMusic();

    // These set the device's volume only, until the next start or switch sets it again.
    void setEffectVol(float volume);
    void setMusicVol(float volume);

    // The file of a sound, in a buffer that the next call overwrites: playing an effect takes no memory.
    const std::string& getPath(std::string_view name);

    std::string m_musicName;   // the music last started, also after it was stopped
    std::string m_buttonSound; // buttons are silent while it is empty
    float m_musicVolume = 0.9f;
    float m_effectVolume = 1.0f;
    bool m_musicOn = true;
    bool m_effectOn = true;

private:
    struct RecentEffect {
        std::string name;
        float timer = 0;
        bool busy = false;
    };

    static constexpr std::size_t guardSlots = 10;

    void applyMusicVolume();
    void applyEffectVolume();

    std::vector<std::string> m_loadedEffects;
    std::string m_path;
    std::array<RecentEffect, guardSlots> m_recentEffects;
};
