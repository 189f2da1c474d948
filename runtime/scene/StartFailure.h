#pragma once

#include <functional>
#include <string_view>

namespace rt {

// Shows a box with one button on the desktop, and returns once it is closed. Does nothing without a display.
using MessageBox = std::function<void(const char* title, const char* message)>;
void showDesktopBox(const char* title, const char* message);

// Says why the game cannot start: a line on the standard error and a box on the desktop, since a game started from
// its menu entry has no terminal to say it in.
// The line begins with the program's name and gives the reason for the log; the box bears the title and the
// message, in the words of the player.
void tellStartFailure(std::string_view program, std::string_view reason, const char* title, const char* message,
                      const MessageBox& box = showDesktopBox);

} // namespace rt
