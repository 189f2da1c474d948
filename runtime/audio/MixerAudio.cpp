/*
 * Plays music and effects through SDL2_mixer, or falls back to silence when no device opens. Music
 * is kept as the file's bytes and streamed from memory while it plays, whereas effects are decoded
 * whole and cached by path. m_open guards the calls that start, pause or adjust sound; shutDown()
 * clears it for good, frees the sounds and closes the device. openAudio() redirects the sound
 * library's messages before it starts SDL's audio, so that complaints made during the start are
 * caught too.
 */
#include "runtime/audio/MixerAudio.h"

#include "runtime/ContentMisses.h"
#include "runtime/Log.h"
#include "runtime/audio/SilentAudio.h"
#include "runtime/storage/Assets.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace rt {

namespace {

constexpr int sampleRate = 44100;
constexpr int stereo = 2;
constexpr int bufferSamples = 1024;
constexpr int effectChannels = 32;
// The same -1 means every channel to the volume and pause calls, the first free channel to
// Mix_PlayChannel, and endless repeats as a loop count.
constexpr int everyChannel = -1;
constexpr int firstFreeChannel = -1;
constexpr int forever = -1;
constexpr int once = 0;

struct MixerDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// A volume of 0.3 gives 38 of the mixer's 128 steps. The clamp also keeps out negative numbers,
// which the mixer takes as a question about the current volume.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The stream is a view and not a copy, so the bytes must outlive whatever still reads from it.
SDL_RWops* streamOf(const Bytes& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

class MixerAudio final : public Audio {
public:
    explicit MixerAudio(const Assets& assets) : m_assets(assets) { Mix_AllocateChannels(effectChannels); }
    ~MixerAudio() override { shutDown(); }

    void preloadMusic(std::string_view path) override {
        if (m_open && m_preloaded.path != path)
            m_preloaded = {std::string(path), read(path)};
    }

    void playMusic(std::string_view path, bool loop) override {
        if (!m_open)
            return;
        // The old music must be gone before its bytes are replaced below. preloadMusic() then
        // reads the file unless this path is the one already waiting, and the exchange empties
        // that slot, so the bytes are held once.
        stopMusic();
        preloadMusic(path);
        m_musicBytes = std::exchange(m_preloaded, {}).bytes;
        if (m_musicBytes.empty())
            return;
        m_music.reset(Mix_LoadMUS_RW(streamOf(m_musicBytes), SDL_TRUE));
        if (!m_music || Mix_PlayMusic(m_music.get(), loop ? forever : once) != 0)
            log::warning("Cannot play {}: {}", path, Mix_GetError());
    }

    void stopMusic() override {
        // Freeing the music ends its playback, so it has to come before its bytes are released.
        // m_open is not tested here because shutDown() calls this with the flag already cleared.
        m_music.reset();
        m_musicBytes = Bytes();
    }

    void setMusicVolume(float volume) override {
        if (m_open)
            Mix_VolumeMusic(mixerVolume(volume));
    }

    void preloadEffect(std::string_view path) override { effect(path); }

    void unloadEffect(std::string_view path) override {
        // Freeing a chunk also halts the channels that play it. A remembered failure is forgotten
        // as well, so the next use tries the file again.
        if (const auto found = m_effects.find(path); found != m_effects.end())
            m_effects.erase(found);
    }

    void playEffect(std::string_view path) override {
        // When all 32 channels are busy, the mixer finds no free one and the effect is dropped.
        if (Mix_Chunk* chunk = effect(path))
            Mix_PlayChannel(firstFreeChannel, chunk, once);
    }

    void setEffectVolume(float volume) override {
        if (m_open)
            Mix_Volume(everyChannel, mixerVolume(volume));
    }

    void pause() override {
        if (!m_open)
            return;
        Mix_PauseMusic();
        Mix_Pause(everyChannel);
    }

    void resume() override {
        if (!m_open)
            return;
        Mix_ResumeMusic();
        Mix_Resume(everyChannel);
    }

    void shutDown() override {
        // The exchange makes a second call harmless, such as the destructor's after an explicit
        // one. Below, the sounds are freed while the mixer is still open.
        if (!std::exchange(m_open, false))
            return;
        stopMusic();
        m_effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    struct MusicFile {
        std::string path;
        Bytes bytes;
    };

    Bytes read(std::string_view path) const {
        std::optional<Bytes> bytes = m_assets.read(path);
        if (!bytes)
            contentMiss("sound {}", path);
        return std::move(bytes).value_or(Bytes());
    }

    // Decoded at first use. A file that cannot be decoded is remembered as null, so it is tried only once.
    Mix_Chunk* effect(std::string_view path) {
        if (!m_open)
            return nullptr;
        if (const auto found = m_effects.find(path); found != m_effects.end())
            return found->second.get();

        auto& chunk = m_effects[std::string(path)];
        // A decoded chunk owns its samples, so these bytes may go when the call ends, unlike the
        // music's. A missing file reads as empty bytes and ends up as a remembered null too.
        const Bytes bytes = read(path);
        chunk.reset(Mix_LoadWAV_RW(streamOf(bytes), SDL_TRUE));
        if (!chunk)
            log::warning("Cannot decode {}: {}", path, Mix_GetError());
        return chunk.get();
    }

    const Assets& m_assets;
    std::map<std::string, std::unique_ptr<Mix_Chunk, MixerDeleter>, std::less<>> m_effects;
    MusicFile m_preloaded;
    Bytes m_musicBytes; // the mixer streams from these while the music plays
    std::unique_ptr<Mix_Music, MixerDeleter> m_music;
    bool m_open = true;
};

// The sound library that SDL loads writes its complaints, such as a machine without a sound card, to the standard
// error, a line each. They go to the log instead, which tells of a missing device in one warning of its own.
void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    // Longer messages are cut to 511 characters.
    char text[512] = "";
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // The library's error codes are negative, so -2 is looked up as 2.
    log::info("Sound library, {}:{} {}: {}{}{}", file ? file : "", line, function ? function : "", text,
              error ? ": " : "", error ? std::strerror(std::abs(error)) : "");
}

using AlsaMessageHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void sendAlsaMessagesToTheLog() {
    // Loaded once and kept, so that SDL's own loading later finds the same library with the handler in place.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return;
    using SetHandler = int (*)(AlsaMessageHandler);
    if (const auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        setHandler(alsaMessage);
}

} // namespace

std::unique_ptr<Audio> openAudio(const Assets& assets) {
    sendAlsaMessagesToTheLog();
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (hasDriver && Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, stereo, bufferSamples) == 0)
        return std::make_unique<MixerAudio>(assets);

    // Logged before the subsystem is closed, while SDL still holds the error text of the failure.
    log::warning("No sound device, so the game will be silent: {}", SDL_GetError());
    // SDL counts starts and stops, so just a start that succeeded is undone.
    if (hasDriver)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudio>();
}

} // namespace rt
