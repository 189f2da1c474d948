#pragma once

#include "runtime/scene/Nodes.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace rt {
class Scene;
}

namespace drive {

// The sprites of one frame in the order they are drawn, with the textures that they need, so that the same frame can
// be drawn again in another process.
struct RecordedFrame {
    std::vector<rt::Sprite> sprites; // whose textures point into `textures`
    std::vector<int> orders;
    std::vector<std::shared_ptr<const rt::Texture>> textures;
    std::size_t others = 0; // labels, shapes and particles, which are not kept
};

// Writes `frame.json` and one file for each texture into the folder, which it makes if need be.
// Throws std::runtime_error if it cannot.
void recordFrame(const rt::Scene& scene, const std::filesystem::path& folder);
// Throws std::runtime_error for a folder that `recordFrame` did not write, or that was damaged since.
RecordedFrame readRecordedFrame(const std::filesystem::path& folder);

} // namespace drive
