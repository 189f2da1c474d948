#include "tools/pack/screens/Screens.h"

#include "tools/pack/anim/AnimationFile.h"
#include "tools/pack/core/Build.h"
#include "tools/pack/core/Jobs.h"
#include "tools/pack/screens/AnimationReader.h"
#include "tools/pack/screens/Studio.h"

namespace pack {
namespace {

using Dependencies = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> animationNames(const Build& build) {
    std::set<std::string> names;
    for (const fs::path& file : build.sources("anim", ".yaml")) {
        const fs::path path = file.lexically_relative(build.source("anim"));
        if (!path.has_parent_path())
            fail({file}, "this file belongs in the folder of an animation");
        names.insert(*path.begin());
    }
    return {names.begin(), names.end()};
}

bool loads(const std::string& name, const std::string& wanted, const Dependencies& all, std::set<std::string>& seen) {
    if (!all.contains(name) || !seen.insert(name).second)
        return false;
    return std::ranges::any_of(
        all.at(name), [&](const std::string& other) { return other == wanted || loads(other, wanted, all, seen); });
}

} // namespace

void compileScreens(Build& build) {
    const Studio studio(build);
    const std::vector<std::string> names = animationNames(build);
    std::vector<std::optional<Outline>> outlines(names.size());
    runJobs(names.size(), [&](std::size_t i) { outlines[i].emplace(build, names[i], studio.widgets); });

    Dependencies dependencies;
    for (const std::string& name : names)
        dependencies.try_emplace(name);
    forEachInParallel(outlines, [&](const std::optional<Outline>& outline) {
        Animation animation;
        AnimationReader(build, studio, *outline).readInto(animation);
        emitAnimation(build, animation, {outline->files.front()});
        dependencies.at(animation.name) = dependenciesOf(animation);
    });

    for (const std::optional<Outline>& outline : outlines)
        if (std::set<std::string> seen; loads(outline->name, outline->name, dependencies, seen))
            fail({outline->files.front()}, "'{}' loads itself by way of other animations", outline->name);
}

} // namespace pack
