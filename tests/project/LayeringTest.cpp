/*
 * Reads the quoted includes of the source files and checks them against a table that names, for a
 * folder, the folders directly below it. What a folder may include is worked out by walking that
 * table downwards, so a row lists its nearest neighbours and the rest follows. The rule is tried
 * on made-up pairs and then on the files in the tree, and the table itself is checked for cycles.
 */
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

// Each folder, as includes spell it, and the folders directly below it.
const std::map<std::string, std::vector<std::string>> directlyBelow{
    {"runtime/", {}},
    {"engine/core/", {"runtime/"}},
    {"engine/platform/", {"engine/core/"}},
    {"engine/graphics/", {"engine/platform/"}},
    {"engine/shell/", {"engine/graphics/", "content/"}},
    {"Game/data/", {"engine/shell/", "content/"}},
    {"Game/services/", {"Game/data/"}},
    {"Game/units/", {"Game/services/"}},
    {"Game/battle/", {"Game/units/", "Game/services/"}},
    {"Game/lobby/", {"Game/battle/"}},
    {"Game/screens/", {"Game/lobby/"}},
    {"Game/live/", {"Game/screens/"}},
    {"app/", {"Game/live/", "tools/leaderboard/"}},
};

// Depth first, with the result doubling as the mark of what was visited, so the walk ends even on
// a table with a cycle. A folder without a row, such as content/, is reached but leads no further.
void collectReachable(const std::string& layer, std::set<std::string>& reached) {
    if (!reached.insert(layer).second || !directlyBelow.contains(layer))
        return;
    for (const std::string& below : directlyBelow.at(layer))
        collectReachable(below, reached);
}

// The layer itself counts as reached, so a folder may include its own headers. A ".." is refused
// because a bare prefix test would let runtime/../engine/shell/GameCanvas.h pass as runtime/.
bool mayInclude(const std::string& layer, std::string_view header) {
    std::set<std::string> allowed{"BuildSettings.h"};
    collectReachable(layer, allowed);
    return header.find("..") == std::string_view::npos &&
           std::ranges::any_of(allowed, [&](const std::string& folder) { return header.starts_with(folder); });
}

// Only a directive at the very start of a line counts; angle brackets and indented includes are
// passed over.
std::vector<std::string> projectIncludes(const fs::path& file) {
    constexpr std::string_view directive = "#include \"";
    std::vector<std::string> headers;
    std::ifstream input(file);
    for (std::string line; std::getline(input, line);) {
        if (line.starts_with(directive))
            headers.push_back(line.substr(directive.size(), line.find('"', directive.size()) - directive.size()));
    }
    return headers;
}

TEST(Layering, TheRuleRefusesUpwardIncludes) {
    EXPECT_TRUE(mayInclude("Game/data/", "runtime/Log.h"));
    EXPECT_FALSE(mayInclude("runtime/", "engine/core/Stat.h"));
    EXPECT_FALSE(mayInclude("engine/graphics/", "content/strings/common.h"));
    EXPECT_FALSE(mayInclude("Game/battle/", "Game/lobby/LobbyManager.h"));
    EXPECT_FALSE(mayInclude("engine/core/", "runtime/../engine/shell/GameCanvas.h"));
}

TEST(Layering, NoFileIncludesALayerAboveIt) {
    for (const auto& [layer, below] : directlyBelow) {
        // Includes spell Game/ without the Classes/ that it lies under on disk.
        const fs::path folder = test::sourceDir() / (layer.starts_with("Game/") ? "Classes/" + layer : layer);
        if (!fs::exists(folder))
            continue;
        for (const auto& file : fs::recursive_directory_iterator(folder)) {
            if (!file.is_regular_file())
                continue;
            for (const std::string& header : projectIncludes(file))
                EXPECT_TRUE(mayInclude(layer, header))
                    << file.path() << " includes " << header << ", which is not below " << layer
                    << ". A folder that must call up declares a small interface "
                       "that the folder above supplies, as units/links/, lobby/links/ and data/links/ do and "
                       "engine/shell/GameParts.h does (docs/architecture.md, Folders).";
        }
    }
}

// The table itself is the map of the folders: no folder may stand, however indirectly, on one that stands on it.
TEST(Layering, NoTwoFoldersStandOnEachOther) {
    for (const auto& [layer, below] : directlyBelow) {
        // The walk starts one step below the layer: started at the layer itself, it would find it
        // at once.
        for (const std::string& folder : below) {
            std::set<std::string> reached;
            collectReachable(folder, reached);
            EXPECT_FALSE(reached.contains(layer)) << layer << " and " << folder << " stand on each other";
        }
    }
}

} // namespace
