#pragma once

#include "runtime/scene/Font.h"

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// What a box with one button says, in the words of the player.
struct BoxWords {
    std::string title;
    std::string message;
    std::string button;
    Font::Script script = Font::Script::Other;
};

// Shows a box with one button on the desktop, and returns once it is closed. Does nothing without a display.
using MessageBox = std::function<void(const BoxWords& words)>;
// The game draws the box itself (see DrawnBox.h); SDL's own box stands in only where that cannot be.
void showDesktopBox(const BoxWords& words);

// Says why the game cannot start: a line on the standard error and a box on the desktop, since a game started from
// its menu entry has no terminal to say it in.
// The line begins with the program's name and gives the reason for the log; the box says it in the player's words.
void tellStartFailure(std::string_view program, std::string_view reason, const BoxWords& words,
                      const MessageBox& box = showDesktopBox);

} // namespace rt
