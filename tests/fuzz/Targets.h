#pragma once

#include "runtime/Bytes.h"

#include <string_view>

// The file loaders as fuzz targets: each loads any bytes, uses all that came of them and frees it again.
// `scripts/soak fuzz` runs them under libFuzzer; the ordinary tests replay seeds and findings.
namespace fuzz {

struct Target {
    void (*run)(rt::ByteView file) = nullptr;
    std::vector<rt::Bytes> (*seeds)() = nullptr;
};

// By the file's extension: "gap", "gid", "pdd" or "dat"; or "packet" or "words". These need the engine alone.
const Target* engineTarget(std::string_view name);
// The player's files, which need the game and its content: a save file ("main", "unit", "research", "squads",
// "recruit", "lab", "deck", "herodeck", "worlds"), "settings", the "cloud" backup's bundle, or the "scores" that the
// leaderboard's server reads back from its database. A save target takes the plain fields, as behind the cipher.
const Target* gameTarget(std::string_view name);

} // namespace fuzz
