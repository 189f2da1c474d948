#pragma once

namespace rt {

// Pixels that drawing covers, each as often as it is drawn: those that replace what lies below, and those blended
// with it.
struct Coverage {
    double opaque = 0;
    double blended = 0;
};

} // namespace rt
