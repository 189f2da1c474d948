#pragma once

#include "tools/pack/core/Files.h"

namespace pack {

struct PreviewOptions {
    std::string animation;
    // Numbers and ranges such as "3-7". All if empty.
    std::vector<std::string> rows;
    std::vector<std::string> frames;
    fs::path out;
    std::string language = "en";
    int samples = 8; // of each key-frame row
    int zoom = 100;
    int costume = 0;
    bool areas = true;
    bool numbers = true;
};

// Draws an animation of a compiled pack with the game's own engine. Gives the pages that it wrote.
// The engine is a singleton, so a process can do this only once.
std::vector<fs::path> writePreview(const fs::path& pack, const PreviewOptions& options);

} // namespace pack
