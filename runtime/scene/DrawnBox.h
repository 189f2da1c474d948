#pragma once

#include "runtime/scene/StartFailure.h"

#include <filesystem>
#include <span>

namespace rt {

// The places where the desktop keeps the typeface that the box writes with, best first. The box needs nothing of the
// game's content, since one thing it tells is that the content is missing.
std::span<const std::filesystem::path> boxFontFiles();

// Shows the words in a small window of the game's own, drawn without GL, and returns when its button, Enter, Escape
// or the window's close button closes it, or on SIGINT or SIGTERM. The log says where on the screen the button lies.
// False, having shown nothing, where the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached or there is
// no font to write with.
bool showDrawnBox(const BoxWords& words, std::span<const std::filesystem::path> fonts = boxFontFiles());

} // namespace rt
