/*
 * Works out what a fallback has to do by comparing the claimed files with their last generation,
 * and changes neither. planFallback lists the damaged paths first; what it finds decides which
 * side serves as the model for the batch, or whether the batch stays empty. damagedName finds a
 * free name for a damaged file.
 */
#include "runtime/storage/Generations.h"

#include <fmt/format.h>

#include <algorithm>

namespace rt {

namespace {

bool isSound(const FileSet::value_type& file, const FileCheck& check) {
    return file.second && check.isSound(file.first, *file.second);
}

// Makes the changed side equal the model.
Batch differences(const FileSet& model, const FileSet& changed) {
    // Both calls pass a model whose files have all proved sound, so each entry carries bytes and
    // none stands for a removal.
    Batch changes;
    for (const auto& [path, bytes] : model) {
        const auto other = changed.find(path);
        if (other == changed.end() || other->second != bytes)
            changes[path] = bytes;
    }
    return changes;
}

} // namespace

FallbackPlan planFallback(const FileSet& current, const FileSet& generation, const FileCheck& check) {
    FallbackPlan plan;
    for (const auto& file : current) {
        if (!isSound(file, check))
            plan.damaged.push_back(file.first);
    }
    // A path that neither side has goes unnoticed. One that only the generation has counts as
    // damaged, and cannot be listed twice, because the loop above saw only current files.
    for (const auto& [path, bytes] : generation) {
        if (!current.contains(path))
            plan.damaged.push_back(path);
    }
    std::ranges::sort(plan.damaged);
    if (plan.damaged.empty()) {
        plan.changes = differences(current, generation);
        return plan;
    }
    // One damaged file that the generation lacks blocks the whole set: restorable stays false and
    // the batch stays empty, even if the other damaged files have sound copies.
    plan.restorable =
        std::ranges::all_of(generation, [&](const auto& file) { return isSound(file, check); }) &&
        std::ranges::all_of(plan.damaged, [&](const std::string& path) { return generation.contains(path); });
    if (plan.restorable)
        plan.changes = differences(generation, current);
    return plan;
}

std::string damagedName(std::string_view path, const std::function<bool(const std::string&)>& exists) {
    for (int number = 1;; ++number) {
        std::string name = fmt::format("{}.damaged{}", path, number);
        if (!exists(name))
            return name;
    }
}

} // namespace rt
