#pragma once

#include <string>

// The strip beside the footer's guide-quest button that shows the current step.
struct GuidePreview {
    static constexpr float slideLength = 320; // design pixels
    static constexpr float textRest = 7;

    bool shown = true;
    float offset = 0;
    float hiddenOffset = 0;
    float rise = 0;
    float textScroll = textRest;
    std::string line; // kept, so that writing it anew does not allocate
};
