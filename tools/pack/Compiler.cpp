#include "tools/pack/Compiler.h"

#include "tools/pack/FixedFiles.h"
#include "tools/pack/data/Strings.h"
#include "tools/pack/data/Tables.h"
#include "tools/pack/screens/Particles.h"
#include "tools/pack/screens/Screens.h"
#include "tools/pack/sound/Sounds.h"

namespace pack {

namespace {

using Step = void (*)(Build&);

// One step for each kind of content. A step can look up the names that those before it put in the catalog:
// texts and sounds come before the animations that use them, and tables, which may name anything, come last.
constexpr Step steps[] = {
    compileFixedFiles, compileStrings, compileSounds, compileParticles, compileScreens, compileTables,
};

// Marks a folder as the compiler's own, and holds the state of all files after the last success.
constexpr std::string_view stampName = ".tarn-pack";

std::string stateOf(const fs::path& folder) {
    CacheKey state("folder");
    for (const fs::path& file : listFiles(folder)) {
        std::error_code ignored;
        state.add(file.native()).add(fs::file_size(file, ignored));
        state.add(fs::last_write_time(file, ignored).time_since_epoch().count());
    }
    return state.digest();
}

// Stale outputs get removed, so a mistyped option must not point at somebody's files.
void takeOver(const fs::path& folder) {
    if (fs::exists(folder / stampName))
        return;
    if (!listFiles(folder).empty())
        fail({folder}, "this folder holds files that tarn-pack did not write; give an empty one");
    writeAtomically(folder / stampName, {});
}

} // namespace

void compile(Build& build) {
    takeOver(build.options().pack);
    takeOver(build.options().headers);
    for (const Step step : steps)
        step(build);
    build.catalog().checkRequired();
    build.removeStaleOutputs();
}

void compileIfChanged(Build& build) {
    const Options& options = build.options();
    const fs::path stamp = options.pack / stampName;
    // Taken before the sources are read, so that an edit made meanwhile is seen by the next run.
    const std::string sources = stateOf(options.assets) + options.font.native();
    const auto state = [&] { return sources + stateOf(options.pack) + stateOf(options.headers); };
    if (fs::exists(stamp) && readText(stamp) == state())
        return;
    compile(build);
    writeAtomically(stamp, asBytes(state()));
    build.cache().prune();
}

} // namespace pack
