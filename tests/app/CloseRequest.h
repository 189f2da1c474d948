#pragma once

#include <string_view>

namespace test {

// Asks each top-level window of that title on the display of DISPLAY to close, as a window manager does when its
// close button is clicked. False if there was none.
bool askToClose(std::string_view title);
// Destroys them from outside, as a program that kills windows does; the game's requests for them are then refused.
bool destroyWindow(std::string_view title);

} // namespace test
