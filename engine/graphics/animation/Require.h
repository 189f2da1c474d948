#pragma once

#include "engine/graphics/VXAnimationInfo.h"
#include "runtime/ContentMisses.h"

// Look-ups that report what a loaded animation lacks. A null or freed animation gives null quietly: the first was
// reported when its load failed, and holders may outlive a forced release.
namespace ani {

// The row has at least one frame.
template <typename Animation>
auto requireRow(Animation* ani, int row) -> decltype(ani->findRow(row)) {
    if (ani && ani->hasRow(row))
        return ani->findRow(row);
    if (ani && ani->loaded)
        rt::contentMiss("animation {} row {}", ani->name, row);
    return nullptr;
}

template <typename Animation>
auto requireFrame(Animation* ani, int row, int frame) {
    auto* found = ani ? ani->findFrame(row, frame) : nullptr;
    if (!found && requireRow(ani, row))
        rt::contentMiss("animation {} row {} frame {}", ani->name, row, frame);
    return found;
}

template <typename Animation>
auto requireObject(Animation* ani, int row, int frame, int object) {
    auto* found = ani ? ani->findObject(row, frame, object) : nullptr;
    if (!found && requireFrame(ani, row, frame))
        rt::contentMiss("animation {} row {} frame {} object {}", ani->name, row, frame, object);
    return found;
}

} // namespace ani
