/*
 * Plays music and effects through the audio device, after checking that the file exists and
 * setting the volume from the player's switches. An effect passes canPlay, which blocks quick
 * repeats by name, then loadEffect, which preloads it once and remembers it for freeAllEffect. The
 * blocks run out only as delayProc is called with the frame time. Music is switched off by volume
 * alone, while effects that are switched off are not started at all.
 */
#include "engine/core/VXSound.h"

#include "runtime/ContentMisses.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/audio/Audio.h"
#include "runtime/storage/Assets.h"
#include "runtime/storage/Settings.h"

#include <algorithm>

namespace {

constexpr std::string_view soundFolder = "res/Sound/";
constexpr std::string_view musicKey = "MUSIC";
constexpr std::string_view effectKey = "EFFECT";
constexpr float replayGuardSeconds = 0.5f;

bool existsOrMiss(const std::string& path) {
    if (rt::assets().exists(path))
        return true;
    rt::contentMiss("sound {}", path);
    return false;
}

} // namespace

VXSound* VXSound::Instance() {
    static rt::Immortal<VXSound> sound;
    return sound.get();
}

void VXSound::init() {
    // The setters write the value back, so a switch missing from the settings is stored as on.
    setMusic(rt::settings().getBool(musicKey, true));
    setEffect(rt::settings().getBool(effectKey, true));
}

void VXSound::setMusic(bool on) {
    m_musicOn = on;
    rt::settings().setBool(musicKey, on);
    applyMusicVolume();
}

void VXSound::setEffect(bool on) {
    m_effectOn = on;
    rt::settings().setBool(effectKey, on);
    applyEffectVolume();
}

void VXSound::playEffect(std::string_view name) {
    // canPlay comes first and takes its slot even when the file is missing or effects are off, so
    // a guarded name is also not looked up again until its block ends.
    if (!canPlay(name) || !loadEffect(name))
        return;
    applyEffectVolume();
    if (m_effectOn)
        rt::audio().playEffect(getPath(name));
}

void VXSound::playButtonSound() {
    // Not held back like other effects: a quick second tap must be heard too.
    if (!m_effectOn || m_buttonSound.empty() || !loadEffect(m_buttonSound))
        return;
    applyEffectVolume();
    rt::audio().playEffect(getPath(m_buttonSound));
}

bool VXSound::loadEffect(std::string_view name) {
    if (std::ranges::find(m_loadedEffects, name) != m_loadedEffects.end())
        return true;
    // A copy, since getPath returns the shared buffer.
    const std::string path = getPath(name);
    if (!existsOrMiss(path))
        return false;
    m_loadedEffects.emplace_back(name);
    rt::audio().preloadEffect(path);
    return true;
}

void VXSound::freeEffect(std::string_view name) {
    // Asked of the device even for a name that is not in the list.
    rt::audio().unloadEffect(getPath(name));
    if (const auto loaded = std::ranges::find(m_loadedEffects, name); loaded != m_loadedEffects.end())
        m_loadedEffects.erase(loaded);
}

void VXSound::freeAllEffect() {
    for (const std::string& name : m_loadedEffects)
        rt::audio().unloadEffect(getPath(name));
    m_loadedEffects.clear();
}

bool VXSound::canPlay(std::string_view name) {
    // The timer test matters at exactly 0, where delayProc still leaves the slot busy: after two
    // frames of 0.25 s the name may play again, and the third frame frees the slot.
    const auto blocks = [&](const RecentEffect& slot) { return slot.busy && slot.timer > 0 && slot.name == name; };
    if (std::ranges::any_of(m_recentEffects, blocks))
        return false;
    // With every slot busy the effect plays unguarded.
    if (const auto slot = std::ranges::find(m_recentEffects, false, &RecentEffect::busy);
        slot != m_recentEffects.end()) {
        slot->name = name;
        slot->timer = replayGuardSeconds;
        slot->busy = true;
    }
    return true;
}

void VXSound::delayProc(float deltaTime) {
    for (RecentEffect& slot : m_recentEffects) {
        if (!slot.busy)
            continue;
        slot.timer -= deltaTime;
        slot.busy = slot.timer >= 0;
    }
}

void VXSound::loadMusic(std::string_view name) {
    if (const std::string path = getPath(name); existsOrMiss(path))
        rt::audio().preloadMusic(path);
}

void VXSound::playMusic(std::string_view name, bool loop) {
    stopMusic();
    // Kept before the file check, so the name is remembered even when the file is missing.
    m_musicName = name;
    applyMusicVolume();
    // An ad that closes restarts the last music, even when there was none yet.
    if (m_musicName.empty())
        return;
    if (const std::string path = getPath(m_musicName); existsOrMiss(path))
        rt::audio().playMusic(path, loop);
}

void VXSound::stopMusic() {
    rt::audio().stopMusic();
}

void VXSound::freeMusic() {
    stopMusic();
}

void VXSound::setEffectVol(float volume) {
    rt::audio().setEffectVolume(volume);
}

void VXSound::setMusicVol(float volume) {
    rt::audio().setMusicVolume(volume);
}

const std::string& VXSound::getPath(std::string_view name) {
    // The name must not point into m_path, because assign overwrites the buffer before append
    // reads the name.
    return m_path.assign(soundFolder).append(name);
}

void VXSound::applyMusicVolume() {
    // Only the device goes to 0; m_musicVolume keeps its level for when the switch is turned on
    // again.
    setMusicVol(m_musicOn ? m_musicVolume : 0);
}

void VXSound::applyEffectVolume() {
    setEffectVol(m_effectOn ? m_effectVolume : 0);
}
