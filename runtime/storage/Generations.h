#pragma once

#include "runtime/storage/BatchWriter.h"
#include "runtime/storage/Storage.h"

namespace rt {

// What a fallback would do, worked out from the claimed files of the folder and of its last generation.
struct FallbackPlan {
    // Unsound, unreadable, not a file, or gone while the generation still has it.
    std::vector<std::string> damaged;
    // There is damage, and the generation holds every damaged file and is sound throughout.
    bool restorable = false;
    // With damage, what makes the folder equal the generation; without, what makes the generation equal the folder.
    // A copy goes only when a newer sound generation takes its place, so a set whose files are all gone comes back.
    Batch changes;
};

FallbackPlan planFallback(const FileSet& current, const FileSet& generation, const FileCheck& check);

// PATH.damagedN, with the first N for which nothing exists yet.
std::string damagedName(std::string_view path, const std::function<bool(const std::string&)>& exists);

} // namespace rt
