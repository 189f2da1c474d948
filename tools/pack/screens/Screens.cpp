/*
 * Compiles the animation folders and the figures into animation files, in stages that depend on
 * each other. compileScreens() makes the outlines of the folders first, which enter the names of
 * rows and frames in the catalog. It then joins figures and folders by name, and compiles each
 * name in parallel with compileAnimation(), which reports what the animation loads. Once those
 * reports are complete, loads() looks for animations that load themselves.
 */
#include "tools/pack/screens/Screens.h"

#include "tools/pack/anim/AnimationFile.h"
#include "tools/pack/anim/Bitmap.h"
#include "tools/pack/core/Build.h"
#include "tools/pack/core/Jobs.h"
#include "tools/pack/puppet/Puppet.h"
#include "tools/pack/screens/AnimationReader.h"
#include "tools/pack/screens/Studio.h"

namespace pack {
namespace {

// By animation; null for a figure that has no folder.
using Sources = std::map<std::string, const Outline*>;
using Dependencies = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> animationNames(const Build& build) {
    std::set<std::string> names;
    for (const fs::path& file : build.sources("anim", ".yaml")) {
        const fs::path path = file.lexically_relative(build.source("anim"));
        if (!path.has_parent_path())
            fail({file}, "this file belongs in the folder of an animation");
        // The first part of the path is the animation, however deep the file lies:
        // "town/parts/a.yaml" belongs to "town". The set keeps each name once.
        names.insert(*path.begin());
    }
    return {names.begin(), names.end()};
}

bool loads(const std::string& name, const std::string& wanted, const Dependencies& all, std::set<std::string>& seen) {
    // Stopping at names already seen ends the search in a loop that does not lead back to
    // `wanted`. Names without an entry load nothing.
    if (!all.contains(name) || !seen.insert(name).second)
        return false;
    return std::ranges::any_of(
        all.at(name), [&](const std::string& other) { return other == wanted || loads(other, wanted, all, seen); });
}

// A figure, the files of a folder, or a figure with further rows from the folder of its name. Gives what it loads.
std::vector<std::string> compileAnimation(Build& build, const Studio& studio, const std::string& name,
                                          const Outline* outline) {
    Animation animation;
    Location origin;
    if (studio.cast.has(name)) {
        const Figure figure = studio.cast.figure(name);
        animation = animate(figure, build.catalog());
        origin = figure.definition().where();
    }
    if (outline) {
        // This must follow the figure, because it adds to the same animation. The origin then
        // moves to the first file of the folder.
        AnimationReader(build, studio, *outline).readInto(animation);
        origin = {outline->files.front()};
    }
    emitAnimation(build, animation, origin);
    return dependenciesOf(animation);
}

// The one skeleton face. The desktop shows its picture, which its atlas names.
void emitSkeletonFace(Build& build, const Studio& studio) {
    constexpr std::string_view drawing = "skeleton_face";
    if (!fs::exists(build.source("art") / fs::path(drawing).concat(".svg")))
        return;
    const std::string picture = "face00.png";
    build.emit("res/Ani/" + picture,
               Bitmap::render({studio.palette.paint(studio.drawing(std::string(drawing)))}).toPng());
    build.emit("res/Ani/face00.atlas", Bytes(picture.begin(), picture.end()));
}

} // namespace

void compileScreens(Build& build) {
    const Studio studio(build);
    emitSkeletonFace(build, studio);
    const std::vector<std::string> names = animationNames(build);
    // The vector has its full size from the start: each job fills its own slot, and the pointers
    // taken below stay valid.
    std::vector<std::optional<Outline>> outlines(names.size());
    runJobs(names.size(), [&](std::size_t i) { outlines[i].emplace(build, names[i], studio.widgets); });

    Sources sources;
    // Figures start with a null outline; the next loop replaces it where a folder has the same
    // name.
    for (const std::string& name : studio.cast.names())
        sources.try_emplace(name);
    for (const std::optional<Outline>& outline : outlines)
        sources[outline->name] = &*outline;

    Dependencies dependencies;
    // Every key is entered before the parallel work, so each job only assigns to its own entry and
    // the map itself does not change meanwhile.
    for (const auto& [name, outline] : sources)
        dependencies.try_emplace(name);
    forEachInParallel(std::vector(sources.begin(), sources.end()), [&](const Sources::value_type& source) {
        dependencies.at(source.first) = compileAnimation(build, studio, source.first, source.second);
    });

    // A loop can pass through several animations, so this has to wait for the dependencies of all
    // of them. If a loads b and b loads a, both lead back to themselves, and the first in the
    // map's order is reported.
    for (const auto& [name, outline] : sources)
        if (std::set<std::string> seen; loads(name, name, dependencies, seen))
            fail({outline ? outline->files.front() : build.source("figures")},
                 "'{}' loads itself by way of other animations", name);
}

} // namespace pack
