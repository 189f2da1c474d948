#pragma once

#include "runtime/Geometry.h"

#include <string>

namespace rt {

// The stand-in for an embedded page: it takes no room, and hands web addresses to the system's opener.
struct WebView {
    Vec2 center;
    Size size;
    bool scalesToFit = false;
    std::string scriptScheme; // links with it would reach the game instead of loading

    void loadUrl(std::string_view url) const;
    // Local files are never handed to the opener.
    void loadFile(std::string_view file) const;
};

} // namespace rt
