#pragma once

namespace rt {

// Pixels that drawing shades, each as often as it does: those that replace what lies below, and those blended with
// it. Apart from them, those that only hide what lies below, which write depth but no colour.
struct Coverage {
    double opaque = 0;
    double blended = 0;
    double onlyCovered = 0;
};

} // namespace rt
