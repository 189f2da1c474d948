#pragma once

#include <string>

// The offer of help that follows a lost stage.
struct MissionFailBanner {
    bool shown = false;
    float secondsLeft = 0;
    std::string message;
};
