#pragma once

#include "runtime/StartRefusal.h"
#include "runtime/storage/FileSystem.h"

#include <optional>

namespace rt {

// What the data folder must be before the game may start on it. A folder that the game cannot read whole would look
// like a new game, which must never replace the player's.

// Moves aside whatever stands in the place of the storage's own files and folder, under NAME.damagedN, so that the
// game can start. Refuses when it cannot be moved. The lock comes first, before it is taken; the rest after.
std::optional<StartRefusal> clearLockName(const std::filesystem::path& root, FileSystem& disk);
std::optional<StartRefusal> clearOwnNames(const std::filesystem::path& root, FileSystem& disk);

// Refuses for the first file that cannot be read, folder that cannot be listed, or link that leads nowhere.
std::optional<StartRefusal> findUnreadable(const std::filesystem::path& root, FileSystem& disk);

} // namespace rt
