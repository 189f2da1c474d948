/*
 * Collects instruments and sounds from all YAML files, then renders each sound to an MP3. Names
 * and numbers are registered while reading, along with a header entry for each sound. Rendering
 * starts only after the last file: its jobs share the instruments and sounds, which no longer
 * change by then, and a sound can use an instrument from a later file. `like`, in contrast, sees
 * only the sounds read before it.
 */
#include "tools/pack/sound/Sounds.h"

#include "tools/pack/core/Jobs.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/sound/Mp3.h"
#include "tools/pack/sound/Synthesiser.h"

namespace pack {

namespace {

constexpr std::string_view soundNumber = "sound number";
// Outside a battle the game asks for a unit's voice with this after its number.
constexpr std::string_view lobbySuffix = "_1";

// A number of 0 means that the sound has none; its file is then called by its name.
struct Sound {
    std::string name;
    int number = 0;
    Yaml source;

    std::string file(std::string_view suffix = {}) const {
        return fmt::format("{}{}.mp3", number > 0 ? std::to_string(number) : name, suffix);
    }
};

// `heading` is "name" or "number name".
Sound readSound(const std::string& heading, const Yaml& source, const std::vector<Sound>& earlier) {
    source.allowKeys({"like", "play", "loudness", "pitch", "voice", "tempo", "swing", "loop", "chords"});
    const std::vector<std::string> words = split(heading, ' ');
    // "12 click" gives number 12. A first word that isn't a number, or a third word, leaves 0,
    // which the next test refuses.
    Sound sound{words.back(), words.size() == 2 ? parseNumber<int>(words.front()).value_or(0) : 0, source};
    if (words.size() > 1 && sound.number <= 0)
        fail(source.where(), "expected a name, or a number above 0 and a name, found '{}'", heading);
    if (const Yaml like = source["like"]) {
        const auto model = std::ranges::find(earlier, like.text(), &Sound::name);
        if (model == earlier.end())
            fail(like.where(), "no sound '{}' comes before this one", like.text());
        // The model has already been merged with its own model, so chains of `like` work, and a
        // circle can't arise.
        sound.source = model->source.mergedWith(source);
    }
    return sound;
}

void emitSound(Build& build, const Sound& sound, const Instruments& instruments) {
    // The key holds all settings that the sound is made from, so synthesis and encoding run only
    // if the cache lacks them.
    const Bytes file = build.cache().get(CacheKey("sound").add(inputsOf(sound.source, instruments)), [&] {
        return encodeMp3(synthesise(sound.source, instruments), sound.source.where());
    });
    const fs::path folder = "res/Sound";
    build.emit(folder / sound.file(), file);
    if (sound.source["voice"].flagOr(false))
        build.emit(folder / sound.file(lobbySuffix), file);
}

} // namespace

void compileSounds(Build& build) {
    Instruments instruments;
    std::vector<Sound> sounds;
    Header header;
    for (const fs::path& path : build.sources("sounds", ".yaml")) {
        const Yaml file = Yaml::load(path);
        file.allowKeys({"instruments", "sounds"});
        for (const Yaml section = file["instruments"]; const auto& [name, layers] : section.entries()) {
            build.catalog().define("instrument", name, layers.where());
            instruments.emplace(name, layers);
        }
        for (const Yaml section = file["sounds"]; const auto& [heading, source] : section.entries()) {
            // The reference holds only until the next sound is added, which may move them all.
            const Sound& sound = sounds.emplace_back(readSound(heading, source, sounds));
            build.catalog().define(kind::sound, sound.name, source.where(), sound.number);
            if (sound.number > 0)
                build.catalog().define(soundNumber, std::to_string(sound.number), source.where());
            header.addText("sound::" + sound.name, sound.file(), source.where());
        }
    }
    forEachInParallel(sounds, [&](const Sound& sound) { emitSound(build, sound, instruments); });
    build.emitHeader("sounds.h", header);
}

} // namespace pack
